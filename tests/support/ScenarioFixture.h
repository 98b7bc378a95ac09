#pragma once

#include "SimulatedFirmwareTarget.h"
#include "SimulatedUnit.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class BaseGroupWidget;
class Device;
class DeviceWidget;
class GlobalWindow;
class MixerWindow;
class WindowsManager;

namespace zortest {

// The program as a user meets it, started in this process the way main() starts it,
// with three simulated units on 127.0.0.1 ("Amp 1" to "Amp 3") that answer the
// whole-state request (administrator mode, every right, firmware 1.2.0) and take
// firmware updates. The helpers act through the windows, menus and dialogs as a user
// does and return false (after a warning saying why) when a step does not happen.
//
//   ScenarioFixture scenario;
//   QVERIFY(scenario.startWithCarbonCopyGroup());   // three tiles, "Rack" = Amp 1 + Amp 2
//   QVERIFY(scenario.openMixer(0));
//   scenario.unit(0).clearReceived(); scenario.unit(1).clearReceived();
//   ... change a value in the mixer window ...
//   QTRY_COMPARE(ScenarioFixture::setFrames(scenario.unit(1)), ...);
//
// The program's singletons live as long as the process: start once per test program.
// A test using it binds the discovery port (ZOR_TEST_USES_DISCOVERY_PORT).
class ScenarioFixture
{
public:
    static constexpr int kUnitCount = 3;
    static const QString kGroupName; // "Rack"

    // groupFile: where the program keeps its groups (the working folder when empty).
    explicit ScenarioFixture(const QString& groupFile = QString());
    ~ScenarioFixture();

    static QString mac(int index);
    static QString unitName(int index);
    // The fixture's units and the two demo units. Units of other programs that announce
    // themselves on this machine may show up in "All Units" too; the helpers ignore them.
    static bool isScenarioMac(const QString& mac);
    // The whole-state record the simulated units answer with; a unit that runs another
    // firmware reports its MCU version instead of 1.2.0.
    static QByteArray wholeStateRecord(const char* mcuFirmware = "1.2.0");
    // The set-attribute frames a simulated unit received, as "uid:value" in hex.
    static QStringList setFrames(const SimulatedUnit& unit);
    static bool hasControl(const SimulatedUnit& unit, quint16 code);

    // Starts the program as main() does. With a password: it is stored first, the prompt
    // must come up and is answered with it. True once the main window is shown.
    bool start(const QString& softwarePassword = QString());
    // Announces every unit until the program is connected to it and its tile is online.
    bool discoverUnits();
    // Tools > New Group with the name, then the group's setup button: members chosen in
    // the member dialog by MAC, link mode left at Carbon Copy, OK.
    bool createGroup(const QString& name, const QList<int>& members);
    // start + discoverUnits + createGroup(kGroupName, {0, 1}).
    bool startWithCarbonCopyGroup(const QString& softwarePassword = QString());

    // The unit's mixer button on its "All Units" tile, with a firmware file that is not
    // newer than the unit, so no update is offered. True once the mixer window shows it.
    bool openMixer(int index);
    // The mixer window's return button.
    bool returnToMainWindow();

    // Puts a firmware file of that name (and nothing else) into the program's firmware
    // folder, a throw-away folder of the fixture.
    void setFirmwareFile(const QString& fileName, const QByteArray& contents = QByteArray(64, '\x5a'));

    SimulatedUnit& unit(int index) { return *m_units[size_t(index)]; }
    SimulatedFirmwareTarget& firmware(int index) { return *m_firmware[size_t(index)]; }
    Device* device(int index) const;
    void clearReceived();

    QString groupFilePath() const { return m_groupFile; }
    static WindowsManager* windows();
    static GlobalWindow* mainWindow();
    static MixerWindow* mixerWindow();

    // The group panels of the main window, top to bottom, and their names.
    static QList<BaseGroupWidget*> panels();
    static QStringList panelNames();
    static BaseGroupWidget* panel(const QString& name);
    // The MACs of the fixture's and the demo units' tiles a panel shows, in order (the
    // panel is opened first).
    static QStringList tileMacs(const QString& panelName);
    static DeviceWidget* tile(const QString& panelName, const QString& mac);

private:
    QTemporaryDir m_firmwareFolder;
    QString m_groupFile;
    std::vector<std::unique_ptr<SimulatedUnit>> m_units;
    std::vector<std::unique_ptr<SimulatedFirmwareTarget>> m_firmware;
};

} // namespace zortest
