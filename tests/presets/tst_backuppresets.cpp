/*
 * Tests the BackupPresets workflow against the simulated unit of PresetUnitFixture. A run sends
 * command 19, then command 3 for each occupied location in ascending order, and writes one
 * enciphered preset file per reply into a folder named from the injected clock. folderContext
 * supplies a folder chooser that returns a fixed path. ModalAnswerer records each message box and
 * progress text shown and answers them with the results given. A QSignalSpy on finished waits for
 * the end of a run and reads its bool success. Further tests cover failures, cancel, a unit going
 * offline, stray replies, and the static helpers that build file names.
 */
#include "MessageLog.h"
#include "PresetUnitFixture.h"
#include "TestMain.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/workflows/BackupPresets.h"
#include "units/Device.h"

#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

using zortest::ModalAnswerer;
using zortest::PresetUnitFixture;

namespace {

// A fixed clock makes the dated folder predictable: the tests build the expected Backup_ name from
// these fields as year_month_day_hour_minute_second, each padded to two digits.
const QDateTime kClock(QDate(2024, 3, 5), QTime(14, 7, 9));

WorkflowContext folderContext(const QString& folder)
{
    WorkflowContext context;
    // The chooser ignores both arguments and returns the fixed folder. An empty folder stands for
    // a cancelled chooser, as cancelledFolderDialogSendsNothing relies on.
    context.chooseFolder = [folder](const QString&, const QString&) { return folder; };
    return context;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened, so the following compares fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds the workflow's progress dialog among the top-level widgets. Returns the first visible one,
// or null when none is showing.
QProgressDialog* visibleProgress()
{
    const auto widgets = qApp->topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestBackupPresets : public QObject
{
    Q_OBJECT
private slots:
    // One command 19, one command 3 per occupied location in ascending order, one file each.
    void backsUpEveryPreset_data()
    {
        QTest::addColumn<QVector<int>>("locations");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("lastProgress");

        // The file prefix is the location plus one, padded to two digits. The progress total is
        // one more than the number of presets, so one preset ends at 2/2 and two presets end at
        // 3/3.
        QTest::newRow("one") << QVector<int>{0} << QStringList{"01_Preset 0.zorpreset"}
                             << "2/2 Saving presets completed.";
        // The locations are given out of order to show that requests and files follow ascending
        // order.
        QTest::newRow("5 and 99") << QVector<int>{99, 5}
                                  << QStringList{"06_Preset 5.zorpreset", "100_Preset 99.zorpreset"}
                                  << "3/3 Saving presets completed.";
        // Locations 8 and 9 cross from a two-digit to a two-digit prefix that starts with 1,
        // giving 09_ and 10_.
        QTest::newRow("prefix edge") << QVector<int>{8, 9}
                                     << QStringList{"09_Preset 8.zorpreset", "10_Preset 9.zorpreset"}
                                     << "3/3 Saving presets completed.";
    }
    void backsUpEveryPreset()
    {
        QFETCH(QVector<int>, locations);
        QFETCH(QStringList, files);
        QFETCH(QString, lastProgress);

        PresetUnitFixture f;
        QVERIFY(f.start());
        f.memory.fill(locations);
        QTemporaryDir parent;
        BackupPresets backup(f.device, folderContext(parent.path()));
        backup.setClock([] { return kClock; });
        QSignalSpy finished(&backup, &BackupPresets::finished);
        // Accepted answers the success box that ends a good run.
        ModalAnswerer answerer({QDialog::Accepted});

        backup.onBackupPresets();
        QVERIFY(finished.wait());
        // The first argument of the first emission is the run's success flag.
        QCOMPARE(finished.first().first().toBool(), true);

        QVector<int> sorted = locations;
        std::sort(sorted.begin(), sorted.end());
        QStringList expectedFrames{"19"};
        for (int location : sorted)
            expectedFrames << QStringLiteral("3 @%1").arg(location);
        QCOMPARE(f.frameLog(), expectedFrames);
        // Each entry is recorded as heading | text; the heading is compared exactly as the
        // workflow sets it.
        QCOMPARE(answerer.seen, QStringList{"BackupPresetsSucessDialog | Backup presets succeed."});
        QCOMPARE(answerer.progressSeen.last(), lastProgress);

        const QString folder = parent.path() + "/Backup_2024_03_05_14_07_09";
        QCOMPARE(backup.backupDir(), folder);
        // Both sides are sorted so that the comparison ignores the order the files were written
        // in.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), [&] {
            QStringList s = files;
            s.sort();
            return s;
        }());
        // The files column lists names in ascending location order, so files.at(i) pairs with
        // sorted.at(i).
        for (int i = 0; i < files.size(); ++i) {
            const QByteArray bytes = readAll(folder + "/" + files.at(i));
            // magic "ZOR\0", version, kind 1 (preset file), model 3 (both)
            QCOMPARE(bytes.left(16).toHex(), QByteArray("5a4f5200000000010100000003000000"));
            const FileContainerContent content = FileContainerCodec::instance()->parseContainer(bytes);
            QVERIFY(content.valid);
            // Enciphered: the stored bytes are not the preset bytes.
            const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + 16);
            QVERIFY(bytes.mid(20, int(length)) != content.payload);
            PresetData preset;
            preset.fromBytes(content.payload);
            QCOMPARE(preset.currentPresetIndex(), sorted.at(i));
            QCOMPARE(preset.currentPresetName(), QStringLiteral("Preset %1").arg(sorted.at(i)));
            // Each preset must decode to the full default size, so a truncated reply would fail
            // here.
            QCOMPARE(preset.size(), PresetData().size());
        }
    }

    // The ends that are not a success, each with its message and no further request.
    void failures_data()
    {
        QTest::addColumn<QVector<int>>("locations");
        QTest::addColumn<int>("wrongIndexFor");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("files");

        // With no presets only command 19 goes out. For wrong location, the reply to 6 carries a
        // wrong index, so the file for 5 is already written, the run stops there and 7 is never
        // requested.
        QTest::newRow("no presets") << QVector<int>{} << -1 << QStringList{"19"}
                                    << QStringList{"Warning | There is no preset in device !"} << 0;
        QTest::newRow("wrong location") << QVector<int>{5, 6, 7} << 6 << QStringList{"19", "3 @5", "3 @6"}
                                        << QStringList{"Warning | Data is incorrect."} << 1;
    }
    void failures()
    {
        QFETCH(QVector<int>, locations);
        QFETCH(int, wrongIndexFor);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, messages);
        QFETCH(int, files);

        PresetUnitFixture f;
        QVERIFY(f.start());
        f.memory.fill(locations);
        f.memory.setWrongIndexFor(wrongIndexFor);
        QTemporaryDir parent;
        BackupPresets backup(f.device, folderContext(parent.path()));
        QSignalSpy finished(&backup, &BackupPresets::finished);
        ModalAnswerer answerer;
        backup.onBackupPresets();
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().toBool(), false);
        // A short wait lets any late frames or message boxes show up before the logs are compared.
        QTest::qWait(50);
        QCOMPARE(f.frameLog(), frames);
        QCOMPARE(answerer.seen, messages);
        // The dated folder exists even when nothing was written into it.
        QCOMPARE(QDir(backup.backupDir()).entryList(QDir::Files).size(), files);
        // The progress dialog must be gone after a failed run.
        QVERIFY(!visibleProgress());
    }

    // A file that cannot be written stops the run after the writer's own box.
    void saveFailureStops()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        f.memory.fill({0, 1});
        QTemporaryDir parent;
        const QString folder = parent.path() + "/Backup_2024_03_05_14_07_09";
        // A directory at the exact path of the first file makes opening that file for writing
        // fail. The path is predicted from kClock, so the clock must be set on the workflow as
        // well.
        QVERIFY(QDir().mkpath(folder + "/01_Preset 0.zorpreset")); // a folder in the file's place
        BackupPresets backup(f.device, folderContext(parent.path()));
        backup.setClock([] { return kClock; });
        QSignalSpy finished(&backup, &BackupPresets::finished);
        ModalAnswerer answerer;
        backup.onBackupPresets();
        QVERIFY(finished.wait());
        QCOMPARE(f.frameLog(), QStringList({"19", "3 @0"}));
        // Two boxes appear: first the writer's own open error, then the workflow's warning.
        // Location 1 is never requested.
        QCOMPARE(answerer.seen.size(), 2);
        QVERIFY(answerer.seen.at(0).startsWith("Unable to open file | "));
        QCOMPARE(answerer.seen.at(1), QStringLiteral("Warning | Saving preset file failed."));
    }

    void cancelledFolderDialogSendsNothing()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        // An empty chosen folder acts as a cancelled chooser: no frame is sent and the workflow
        // does not stay busy.
        BackupPresets backup(f.device, folderContext(QString()));
        backup.onBackupPresets();
        QTest::qWait(50);
        QVERIFY(f.unit.frames().isEmpty());
        QVERIFY(!backup.isBusy());
    }

    // Names of a unit cannot leave the folder or make odd file names.
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("removed characters") << "A/B: live?"
                                            << "AB live";
        QTest::newRow("all removed") << "\\/:*?\"<>|"
                                     << "";
        QTest::newRow("blanks kept inside") << "My  preset"
                                            << "My  preset";
        // Slashes are removed and leading dots are trimmed, so no parent reference survives.
        QTest::newRow("parent folder") << "../../x"
                                       << "x";
        // Tab and DEL count as control characters and are removed, along with 0x01.
        QTest::newRow("control characters") << QString("a\x01\tb\x7f") << "ab";
        QTest::newRow("leading and trailing dots and blanks") << " .. name . "
                                                              << "name";
        // A 100-character name is cut to kMaxNameLength characters.
        QTest::newRow("cut") << QString(100, 'n') << QString(BackupPresets::kMaxNameLength, 'n');
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(BackupPresets::removeInvalidFileNameChars(name), expected);
    }

    void prefixes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("0") << 0 << "01_";
        QTest::newRow("8") << 8 << "09_";
        QTest::newRow("9") << 9 << "10_";
        // Location 99 gets three digits, 100_, because the padding is a minimum, not a fixed
        // width.
        QTest::newRow("99") << 99 << "100_";
    }
    void prefixes()
    {
        QFETCH(int, index);
        QFETCH(QString, prefix);
        QCOMPARE(BackupPresets::filePrefix(index), prefix);
    }

    // A unit's name that climbs out of the folder is written inside it.
    void unsafeNameStaysInFolder()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        // The preset at location 3 carries a name that tries to climb out of the folder. It must
        // end up as 04_evil.zorpreset inside the backup folder, with no file in the parent.
        f.memory.setPreset(3, zortest::SimulatedPresetMemory::presetRecord(3, "../../evil"));
        QTemporaryDir parent;
        BackupPresets backup(f.device, folderContext(parent.path()));
        QSignalSpy finished(&backup, &BackupPresets::finished);
        ModalAnswerer answerer({QDialog::Accepted});
        backup.onBackupPresets();
        QVERIFY(finished.wait());
        QCOMPARE(QDir(backup.backupDir()).entryList(QDir::Files), QStringList{"04_evil.zorpreset"});
        QCOMPARE(QDir(parent.path()).entryList(QDir::Files), QStringList());
    }

    // Cancel stops the run: the reply that still comes sends nothing more.
    void cancelStops()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        f.memory.fill({1, 2});
        // The simulated memory stops answering, so the run waits after command 19 with its
        // progress dialog showing.
        f.memory.setAnswering(false);
        QTemporaryDir parent;
        BackupPresets backup(f.device, folderContext(parent.path()));
        QSignalSpy finished(&backup, &BackupPresets::finished);
        backup.onBackupPresets();
        QVERIFY(f.unit.waitForFrames(1));
        QProgressDialog* progress = visibleProgress();
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), QStringLiteral("Progress"));
        QCOMPARE(progress->size(), QSize(300, 80));
        QVERIFY(progress->isModal());
        QPushButton* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // Cancel emits finished(false) before returning, because it is checked without any wait.
        cancel->click();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!backup.isBusy());

        // A hand-built reply to command 19 that arrives after the cancel. It must not start any
        // preset request, so the log stays at the single 19.
        QByteArray words(400, '\0');
        words[4] = 1;
        f.unit.sendControl(19, words);
        QTest::qWait(100);
        QCOMPARE(f.frameLog(), QStringList{"19"});
        // The dialog may close only after the event loop runs, hence the retrying check.
        QTRY_VERIFY(!visibleProgress());
    }

    void offlineEndsWithMessage()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        f.memory.setAnswering(false);
        QTemporaryDir parent;
        BackupPresets backup(f.device, folderContext(parent.path()));
        QSignalSpy finished(&backup, &BackupPresets::finished);
        ModalAnswerer answerer;
        backup.onBackupPresets();
        QVERIFY(f.unit.waitForFrames(1));
        // Closing the connection while a reply is awaited ends the run with the offline warning.
        f.unit.closeConnection();
        QVERIFY(finished.wait());
        QCOMPARE(answerer.seen, QStringList{"Warning | The unit went offline, the operation was stopped."});
    }

    // Replies nobody waits for: before a run, after it, and to a deleted workflow.
    void strayRepliesAreIgnored()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        f.memory.fill({2});
        QTemporaryDir parent;
        auto* backup = new BackupPresets(f.device, folderContext(parent.path()));
        QByteArray words(400, '\0');
        words[8] = 1;
        // A reply arriving before any run has started sends nothing.
        f.unit.sendControl(19, words); // idle: ignored
        QTest::qWait(50);
        QVERIFY(f.unit.frames().isEmpty());

        QSignalSpy finished(backup, &BackupPresets::finished);
        ModalAnswerer answerer({QDialog::Accepted});
        backup->onBackupPresets();
        QVERIFY(finished.wait());
        // Clearing the received frames leaves only frames sent after the finished run to check.
        f.unit.clearReceived();
        // Replies arriving after the run has ended are ignored too.
        f.unit.sendControl(3, f.memory.preset(2)); // after the last preset: ignored
        f.unit.sendControl(19, words);
        QTest::qWait(50);
        QVERIFY(f.unit.frames().isEmpty());

        // A third run is left waiting after its 19 and then deleted. Deleting it closes the
        // progress dialog, and a later reply to the deleted workflow adds nothing beyond that 19.
        f.memory.setAnswering(false);
        backup->onBackupPresets();
        QVERIFY(f.unit.waitForFrames(1));
        delete backup;
        QTRY_VERIFY(!visibleProgress());
        f.unit.sendControl(19, words);
        QTest::qWait(50);
        QCOMPARE(f.frameLog(), QStringList{"19"});
    }
};

ZOR_TEST_MAIN(TestBackupPresets)
#include "tst_backuppresets.moc"
