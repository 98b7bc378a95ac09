#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QCustomPlot;
class QTabWidget;
class QWidget;

namespace zortest {

class ScenarioFixture;

// Mixer-window steps of the scenario suite, on top of ScenarioFixture.
//
//   ScenarioFixture scenario;
//   prepareMixerUnits(scenario, mixerStateRecord(1, "Stage!"));
//   QVERIFY(scenario.startWithCarbonCopyGroup());
//   QVERIFY(openLoadedMixer(scenario, 0));
//   QVERIFY(showPage(4));

// The whole-state record of a unit in the given user mode (0 user, 1 administrator,
// 2 developer) with the administrator password and the developer password, every
// right, stereo operation and the default DSP block of a preset.
QByteArray mixerStateRecord(int userMode, const QByteArray& adminPassword = QByteArray(),
                            const QByteArray& developerPassword = QByteArray());

// Every unit of the fixture answers the whole-state request with the record and the
// preset-name request with names ("Preset 1" ... for the locations in named, "Empty"
// elsewhere). Call before the units are discovered.
void prepareMixerUnits(ScenarioFixture& scenario, const QByteArray& stateRecord, int named = 0);

// openMixer and then the wait until the unit's preset names have arrived and the pages
// are enabled.
bool openLoadedMixer(ScenarioFixture& scenario, int index);

// Brings the mixer window's page forward as a user does: a click on its tab, or for
// the two RMS-limiter pages (no tab a user can click) on its channel-1 button on the
// levels page. False when
// the page is not current afterwards.
bool showPage(int page);

// The mixer window's widget of that name; a missing one ends the test program.
QWidget* mixerWidget(const QString& name);

// The set-attribute frames of a unit as "uid:value" hex, decoded for one Uid: the float
// values of the frames whose Uid bytes are uidHex.
QList<float> floatValues(const QStringList& frames, const QString& uidHex);

} // namespace zortest
