/*
 * Mixer-window steps on top of ScenarioFixture. mixerStateRecord and prepareMixerUnits shape what
 * the simulated units answer before discovery. openLoadedMixer opens a unit's mixer and waits for
 * it to load, and showPage and mixerWidget drive the window as a user does. floatValues decodes
 * what a unit received. A failed step warns through fail and returns false, while a missing widget
 * ends the program.
 */
#include "ScenarioMixer.h"

#include "ScenarioFixture.h"
#include "ShownUnit.h"
#include "SimulatedPresetMemory.h"
#include "TestHelpers.h"
#include "mixer/MixerWindow.h"
#include "protocol/CtrlCmd.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace zortest {

namespace {

constexpr int kStepTimeoutMs = 10000;
constexpr int kLevelsPage = 3;

// Offsets in the whole-state record and in a preset record.
constexpr int kModesOffset = 68;
constexpr int kDspOffset = 228;
constexpr int kPresetDspOffset = 72;
constexpr int kDspSize = 1352;

bool fail(const QString& why)
{
    qWarning().noquote() << "scenario:" << why;
    return false;
}

void putPassword(QByteArray& record, int offset, const QByteArray& password)
{
    record.replace(offset, password.size(), password.left(16));
}

} // namespace

QByteArray mixerStateRecord(int userMode, const QByteArray& adminPassword,
                            const QByteArray& developerPassword)
{
    // The preset's DSP block (from its offset 72) replaces bytes 228 to 1579 of the copy. The
    // administrator password lands at 68 + 36 = 104 and the developer password at 68 + 56 = 124.
    QByteArray record = ScenarioFixture::wholeStateRecord();
    const QByteArray dsp =
        SimulatedPresetMemory::presetRecord(0, QStringLiteral("State")).mid(kPresetDspOffset, kDspSize);
    record.replace(kDspOffset, kDspSize, dsp);
    qToLittleEndian<qint32>(1, record.data() + kDspOffset);              // stereo
    qToLittleEndian<qint32>(userMode, record.data() + kModesOffset + 8); // current user mode
    putPassword(record, kModesOffset + 32 + 4, adminPassword);
    putPassword(record, kModesOffset + 52 + 4, developerPassword);
    return record;
}

void prepareMixerUnits(ScenarioFixture& scenario, const QByteArray& stateRecord, int named)
{
    QStringList names;
    // With named = 3, locations 1 to 3 read "Preset 1" to "Preset 3" and the other 97 read
    // "Empty".
    for (int n = 1; n <= 100; ++n)
        names << (n <= named ? QStringLiteral("Preset %1").arg(n) : QStringLiteral("Empty"));
    for (int i = 0; i < ScenarioFixture::kUnitCount; ++i) {
        scenario.unit(i).setAttributeReply(Uid(25, 0, 0, 0), stateRecord);
        scenario.unit(i).setControlReply(GET_ALL_PRESET_NAME, presetNamesReply(names));
    }
}

bool openLoadedMixer(ScenarioFixture& scenario, int index)
{
    if (!scenario.openMixer(index))
        return false;
    // Waits up to kStepTimeoutMs (10 s) for the window to finish loading, running the event loop
    // meanwhile.
    if (!QTest::qWaitFor([] { return !MixerWindow::instance()->isLoadingDevice(); }, kStepTimeoutMs))
        return fail(QStringLiteral("the mixer window is still loading the unit"));
    return true;
}

QWidget* mixerWidget(const QString& name)
{
    auto* found = MixerWindow::instance()->findChild<QWidget*>(name);
    // A missing widget ends the test program instead of returning null, so callers use the pointer
    // unchecked.
    if (!found)
        qFatal("no widget %s in the mixer window", qPrintable(name));
    return found;
}

bool showPage(int page)
{
    auto* tabs = static_cast<QTabWidget*>(mixerWidget(QStringLiteral("tabs")));
    // Pages 9 and 10 have no tab a user can click, so a recursive call shows the levels page first
    // and the channel-1 RMS-limiter button there is clicked.
    if (page == 9 || page == 10) {
        const QString button =
            page == 9 ? QStringLiteral("input1RMSLimiterButton") : QStringLiteral("output1RMSLimiterButton");
        if (!showPage(kLevelsPage))
            return false;
        QWidget* navigation = mixerWidget(button);
        if (!navigation->isVisible() || !navigation->isEnabled())
            return fail(QStringLiteral("%1 cannot be clicked").arg(button));
        QTest::mouseClick(navigation, Qt::LeftButton);
    } else {
        QTabBar* bar = tabs->tabBar();
        if (!bar->isTabEnabled(page))
            return fail(QStringLiteral("the tab of page %1 is disabled").arg(page));
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
    }
    // Both routes end with this check, so a button click that did not switch the page also fails.
    if (tabs->currentIndex() != page)
        return fail(QStringLiteral("page %1 is not shown (page %2 is)").arg(page).arg(tabs->currentIndex()));
    return true;
}

QList<float> floatValues(const QStringList& frames, const QString& uidHex)
{
    QList<float> values;
    for (const QString& frame : frames) {
        const QStringList parts = frame.split(QLatin1Char(':'));
        if (parts.size() != 2 || parts.first() != uidHex)
            continue;
        const QByteArray bytes = QByteArray::fromHex(parts.last().toLatin1());
        if (bytes.size() != 4)
            continue;
        float value = 0;
        // The four little-endian bytes are read as a float, bit for bit: "0000803f" gives the word
        // 0x3f800000, that is 1.0. Frames for other Uids or with other value sizes are skipped.
        const quint32 word = qFromLittleEndian<quint32>(bytes.constData());
        std::memcpy(&value, &word, sizeof value);
        values << value;
    }
    return values;
}

} // namespace zortest
