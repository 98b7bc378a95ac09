#include "MenuTestSupport.h"
#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "ScenarioMixer.h"
#include "SimulatedPresetMemory.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "mixer/MixerWindow.h"
#include "presets/workflows/BackupPresetsSucessDialog.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::choosePath;
using zortest::ModalScript;
using zortest::ScenarioFixture;
using zortest::SimulatedPresetMemory;
using zortest::SimulatedUnit;

namespace {

// The units that keep sending meters while Amp 1's dialog is open.
const QList<int> kOtherUnits{1, 2};

// Levels no unit reports before, while and after the dialog is open.
constexpr float kBefore = -50.0f;
constexpr float kWhileOpen = -12.0f;
constexpr float kAfter = -7.0f;

// A meter record of twelve equal levels: the unit's sixteen meters all show it.
void sendMeters(SimulatedUnit& unit, float level)
{
    const float l = level;
    unit.sendAttribute(Uid(20, 0, 0, 0), zortest::floats({l, l, l, l, l, l, l, l, l, l, l, l}));
}

bool shows(const Device* device, float level)
{
    for (float shown : device->status().levels.levels) {
        if (shown != level)
            return false;
    }
    return true;
}

// Holds the "Backup presets succeed." dialog open, as a user who leaves it on screen,
// while the other units send a meter record; closes it with Ok once the program shows
// their levels or the time is up. Works from a timer inside the dialog's own event loop,
// which the test cannot leave while the dialog runs.
class OpenDialogWatch : public QObject
{
public:
    OpenDialogWatch(ScenarioFixture& scenario, int waitMs)
        : m_scenario(scenario)
        , m_waitMs(waitMs)
    {
        connect(&m_timer, &QTimer::timeout, this, &OpenDialogWatch::poll);
    }

    // The step for the dialog: sends the meters and starts watching.
    void begin(QDialog& dialog)
    {
        m_dialog = &dialog;
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
        isSuccessDialog = qobject_cast<BackupPresetsSucessDialog*>(&dialog) && label &&
                          label->text() == "Backup presets succeed.";
        for (int index : kOtherUnits) {
            SimulatedUnit& unit = m_scenario.unit(index);
            sendMeters(unit, kWhileOpen);
            // Connected, and every byte taken by the system: the frames wait for the program.
            if (!unit.isConnected() || unit.pendingOutput() != 0)
                allSent = false;
        }
        m_clock.start();
        m_timer.start(10);
    }

    bool isOpen() const
    {
        return m_dialog && m_dialog->isVisible() && QApplication::activeModalWidget() == m_dialog;
    }

    bool isSuccessDialog = false;
    bool allSent = true;
    bool openThroughout = true;
    bool levelsSeen = false;
    qint64 heldMs = 0;
    // The other units' first level as the program showed it when the watch ended.
    QStringList levelsShown;
    bool done = false;

private:
    void poll()
    {
        openThroughout = openThroughout && isOpen();
        levelsSeen = true;
        for (int index : kOtherUnits)
            levelsSeen = levelsSeen && shows(m_scenario.device(index), kWhileOpen);
        if (!levelsSeen && m_clock.elapsed() < m_waitMs)
            return;
        m_timer.stop();
        heldMs = m_clock.elapsed();
        for (int index : kOtherUnits)
            levelsShown << QString::number(m_scenario.device(index)->status().levels.levels[0]);
        done = true;
        // Ok as a user closes it; should that fail, the dialog must not stay open.
        if (m_dialog && !zortest::clickStandardButton(*m_dialog, QDialogButtonBox::Ok))
            m_dialog->reject();
    }

    ScenarioFixture& m_scenario;
    const int m_waitMs;
    QPointer<QDialog> m_dialog;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace

// Three units in administrator mode, Amp 1 with presets at locations 1 and 5 shown in the
// mixer window. The end of Backup Presets shows its message from the handler of Amp 1's
// last reply; the other units' meters go on arriving while that message is open.
class TestScenarioDialogReading : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_memory.fill({0, 4});
        zortest::prepareMixerUnits(m_scenario, zortest::mixerStateRecord(1), 5);
        QVERIFY(m_folder.isValid());
        QVERIFY(m_scenario.start());
        QVERIFY(m_scenario.discoverUnits());
        QVERIFY(zortest::openLoadedMixer(m_scenario, 0));
    }

    void otherUnitsReadWhileBackupMessageOpen()
    {
        // The other units' meters reach the program before the backup.
        for (int index : kOtherUnits)
            sendMeters(m_scenario.unit(index), kBefore);
        for (int index : kOtherUnits)
            QTRY_VERIFY_WITH_TIMEOUT(shows(m_scenario.device(index), kBefore), zortest::timeout(3000));

        OpenDialogWatch watch(m_scenario, zortest::timeout(3000));
        ModalScript script({choosePath(m_folder.path()), [&watch](QDialog& dialog) { watch.begin(dialog); }});
        Ui_MixerWindow* ui = ScenarioFixture::mixerWindow()->ui();
        QVERIFY(ui->backupPresetsAction->isVisible());
        ui->backupPresetsAction->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(watch.done, zortest::timeout(10000));
        QCOMPARE(script.seen, QStringList({"QFileDialog", "BackupPresetsSucessDialog"}));
        QVERIFY(watch.isSuccessDialog);
        QVERIFY(watch.allSent);
        QVERIFY(watch.openThroughout);

        // Whether what was sent while the dialog was open arrives once it has closed.
        bool arrivedAfterClose = true;
        for (int index : kOtherUnits)
            arrivedAfterClose = arrivedAfterClose &&
                                QTest::qWaitFor([&] { return shows(m_scenario.device(index), kWhileOpen); },
                                                zortest::timeout(3000));
        QVERIFY2(watch.levelsSeen,
                 qPrintable(QStringLiteral("the dialog was open for %1 ms; Amp 2 and Amp 3 showed %2 dB, "
                                           "not the %3 dB they sent when it opened (%4 once it closed)")
                                .arg(watch.heldMs)
                                .arg(watch.levelsShown.join(QStringLiteral(" and ")))
                                .arg(double(kWhileOpen))
                                .arg(arrivedAfterClose ? QStringLiteral("shown")
                                                       : QStringLiteral("not shown even"))));

        // The backup ended: both presets in a new folder of the chosen one.
        const QStringList folders = QDir(m_folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        QVERIFY(folders.first().startsWith(QLatin1String("Backup_")));
        QCOMPARE(QDir(m_folder.filePath(folders.first())).entryList(QDir::Files, QDir::Name),
                 QStringList({"01_Preset 0.zorpreset", "05_Preset 4.zorpreset"}));

        // Every unit's later meters arrive, Amp 1's included.
        for (int index : {0, 1, 2})
            sendMeters(m_scenario.unit(index), kAfter);
        for (int index : {0, 1, 2})
            QTRY_VERIFY_WITH_TIMEOUT(shows(m_scenario.device(index), kAfter), zortest::timeout(3000));
    }

private:
    ScenarioFixture m_scenario;
    SimulatedPresetMemory m_memory{m_scenario.unit(0)};
    QTemporaryDir m_folder;
};

ZOR_TEST_MAIN(TestScenarioDialogReading)
#include "tst_scenario_dialogreading.moc"
