/*
 * Drives the RestorePresets workflow against a PresetUnitFixture, whose device, preset memory and
 * frame log the tests inspect. Each test writes .zorpreset files into a temporary folder and hands
 * that folder to the workflow through the chooseFolder callback of a WorkflowContext. It then
 * calls onRestorePresets and waits for the finished signal. A ModalAnswerer answers the dialogs
 * and records their texts, so each case pins both the frames sent to the unit, in order, and the
 * messages shown. Helpers build valid preset files, containers with a chosen payload and cipher
 * key, and the logged lines of a whole restore.
 */
#include "MessageLog.h"
#include "OversizedFile.h"
#include "PresetUnitFixture.h"
#include "StallProbe.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "presets/files/ByteCipher.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/workflows/RestorePresets.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using zortest::hexBytes;
using zortest::ModalAnswerer;
using zortest::PresetUnitFixture;

namespace {

// The callback ignores both its arguments and returns the given folder, so the workflow never asks
// for one. uiStore carries the mode, read-only range, names and rights the tests set.
WorkflowContext folderContext(const QString& folder, SubjectStore* store)
{
    WorkflowContext context;
    context.uiStore = store;
    context.chooseFolder = [folder](const QString&, const QString&) { return folder; };
    return context;
}

// QVERIFY inside this void helper returns only from the helper, but the failure is still recorded
// for the running test.
void writePresetFile(const QString& path, int location, const QString& name, int kind = PRESET_FILE)
{
    PresetData preset;
    // Stored as qint32 so the item holds an int QVariant.
    preset["CurrentPresetIndex"].value = QVariant(qint32(location));
    preset["CurrentPresetName"].value = QVariant(name);
    QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(path, preset.toBytes(), kind, 3));
}

// A preset file around the payload as the file holds it, enciphered with the given key.
QByteArray presetFile(const QByteArray& payload, quint64 key = FileContainerCodec::configuredKey())
{
    // Compression and integrity are fixed here, so the file depends only on the payload and the
    // key. A key other than the configured one yields a well-formed container that the workflow
    // must refuse.
    ByteCipher cipher(key);
    cipher.setCompressionMode(COMPRESSION_NEVER);
    cipher.setIntegrityMode(INTEGRITY_SHA1);
    return FileContainerCodec::instance()->buildContainer(cipher.encrypt(payload), PRESET_FILE, 3);
}

// A serialised default preset with only the location changed; chopped(1) on it gives a last item
// cut short.
QByteArray presetAt(int location)
{
    PresetData preset;
    preset["CurrentPresetIndex"].value = QVariant(qint32(location));
    return preset.toBytes();
}

// Restores the folder onto the unit; the program's lines logged meanwhile.
QStringList restoreLog(PresetUnitFixture& f, const QString& folder)
{
    SubjectStore ui;
    RestorePresets restore(f.device, folderContext(folder, &ui));
    QSignalSpy finished(&restore, &RestorePresets::finished);
    ModalAnswerer answerer;
    zortest::MessageLog log(zortest::MessageLog::Quiet);
    restore.onRestorePresets();
    // A restore that never ends yields a single marker line, which then fails the one-line check
    // in badFileLoggedOnce.
    if (!finished.wait())
        return {QStringLiteral("the restore did not end")};
    return zortest::MessageLog::programLines();
}

} // namespace

class TestRestorePresets : public QObject
{
    Q_OBJECT
private slots:
    // One file against the unit's memory: where it goes, which question is asked and how
    // the restore ends.
    void decisions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("readOnly");
        QTest::addColumn<QVector<int>>("occupied");
        QTest::addColumn<int>("fileLocation");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("end");

        // Dialog texts are compared verbatim, as dialog name, a bar, then the body, so they must
        // match the program's strings exactly.
        const QString success = "restorePresetsSucessDialog | Restore presets finished.";
        const QString readOnlyText = "RestoreFilesDialog | The programmed preset location 3 for Main is a "
                                     "read-only location. Click OK to save this preset to another locaiton.";
        const QString overwriteText = "RestoreFilesDialog | Preset location 11 currently holds the preset "
                                      "'Held'. Do you want to overwrite it?";
        // Every run that reaches the unit ends with these two frames, whatever the outcome.
        const QStringList refresh{"get 19000000", "18"};

        // A free location takes the file at its own location.
        QTest::newRow("empty location") << 0 << 0 << QVector<int>{} << 10 << QList<int>{}
                                        << QStringList{"19", "20 @10"} + refresh << QString() << success;
        // Mode 2 writes to location 2 although it lies inside 50 read-only locations and is
        // occupied, and no question is asked.
        QTest::newRow("developer mode ignores read-only")
            << 2 << 50 << QVector<int>{2} << 2 << QList<int>{} << QStringList{"19", "20 @2"} + refresh
            << QString() << success;
        // Location 2 is below the read-only range 5. Ok searches from 5, skips occupied 5 and 6,
        // and writes to 7; the second answer closes the success dialog.
        QTest::newRow("read-only, Ok") << 0 << 5 << QVector<int>{5, 6} << 2 << QList<int>{1, 1}
                                       << QStringList{"19", "20 @7"} + refresh << readOnlyText << success;
        // Answer 2 skips the file, so no write frame is sent but the run still succeeds.
        QTest::newRow("read-only, Skip") << 0 << 5 << QVector<int>{} << 2 << QList<int>{2, 1}
                                         << QStringList{"19"} + refresh << readOnlyText << success;
        // Answer 0 closes the question, which aborts the restore.
        QTest::newRow("read-only, closed")
            << 0 << 5 << QVector<int>{} << 2 << QList<int>{0} << QStringList{"19"} + refresh << readOnlyText
            << " | Restore presets aborted.";
        // With 100 read-only locations the search finds no free location, so Ok ends with memory
        // full.
        QTest::newRow("read-only, memory full")
            << 0 << 100 << QVector<int>{} << 2 << QList<int>{1} << QStringList{"19"} + refresh << readOnlyText
            << " | Preset memory is full, restoring aborted.";
        QTest::newRow("occupied, Overwrite")
            << 0 << 0 << QVector<int>{10} << 10 << QList<int>{1, 1} << QStringList{"19", "20 @10"} + refresh
            << overwriteText << success;
        // Answer 2 here means finding an empty location: the search starts at the read-only
        // boundary 0, skips occupied 0 and takes 1.
        QTest::newRow("occupied, find empty")
            << 0 << 0 << QVector<int>{0, 10} << 10 << QList<int>{2, 1} << QStringList{"19", "20 @1"} + refresh
            << overwriteText << success;
        QTest::newRow("occupied, closed")
            << 0 << 0 << QVector<int>{10} << 10 << QList<int>{0} << QStringList{"19"} + refresh
            << overwriteText << " | Restore presets aborted.";
    }
    void decisions()
    {
        QFETCH(int, mode);
        QFETCH(int, readOnly);
        QFETCH(QVector<int>, occupied);
        QFETCH(int, fileLocation);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, frames);
        QFETCH(QString, question);
        QFETCH(QString, end);

        PresetUnitFixture f;
        QVERIFY(f.start());
        f.memory.fill(occupied);
        SubjectStore ui;
        ui.setIntValue("CurrentModeTypeSubject", mode);
        ui.setUIntValue("ReadOnlyPresetRange", quint32(readOnly));
        // Dialogs show locations counted from 1, so a file at 10 is reported as location 11, and
        // its name comes from Preset11Name.
        ui.setStringValue("Preset11Name", QStringLiteral("Held"));
        QTemporaryDir dir;
        // Only location 2 uses the name Main, which readOnlyText shows as location 3.
        writePresetFile(dir.path() + "/a.zorpreset", fileLocation,
                        fileLocation == 2 ? QStringLiteral("Main") : QStringLiteral("Other"));

        RestorePresets restore(f.device, folderContext(dir.path(), &ui));
        QSignalSpy finished(&restore, &RestorePresets::finished);
        ModalAnswerer answerer(answers);
        restore.onRestorePresets();
        QVERIFY(finished.wait());
        // QTRY_COMPARE retries because frames can still arrive after finished is emitted.
        QTRY_COMPARE(f.frameLog(), frames);
        QStringList expectedSeen;
        // Rows with no question expect only the closing dialog.
        if (!question.isEmpty())
            expectedSeen << question;
        expectedSeen << end;
        QCOMPARE(answerer.seen, expectedSeen);
    }

    // Files in name order regardless of case; the empty-location search marks what it takes.
    void severalFiles()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        f.memory.fill({4, 5});
        SubjectStore ui;
        ui.setIntValue("CurrentModeTypeSubject", 0);
        ui.setUIntValue("ReadOnlyPresetRange", 4u);
        QTemporaryDir dir;
        writePresetFile(dir.path() + "/02_B.zorpreset", 0, "B"); // read-only -> 7
        writePresetFile(dir.path() + "/01_a.zorpreset", 1, "a"); // read-only -> 6
        writePresetFile(dir.path() + "/03_c.zorpreset", 20, "c");
        writePresetFile(dir.path() + "/04_d.zorpreset", 20, "d"); // same empty location, no question
        // A folder named like a preset file and a .txt file must both be left out of the restore.
        QVERIFY(QDir(dir.path()).mkpath("05_folder.zorpreset"));
        QFile other(dir.path() + "/00.txt");
        // Opening for writing creates the empty file.
        QVERIFY(other.open(QIODevice::WriteOnly));

        RestorePresets restore(f.device, folderContext(dir.path(), &ui));
        QSignalSpy finished(&restore, &RestorePresets::finished);
        // Two read-only questions, then the success dialog.
        ModalAnswerer answerer({1, 1, 1});
        restore.onRestorePresets();
        QVERIFY(finished.wait());
        // The finished signal's argument is true on success.
        QCOMPARE(finished.first().first().toBool(), true);
        // In name order: 01_a goes to 6 and 02_B to 7, because the search starts at 4 and skips
        // occupied 4 and 5; then both files for 20 are written there.
        QTRY_COMPARE(f.frameLog(),
                     QStringList({"19", "20 @6", "20 @7", "20 @20", "20 @20", "get 19000000", "18"}));
        QCOMPARE(answerer.seen.size(), 3);
        // Questions show the file's location plus one.
        QVERIFY(answerer.seen.at(0).contains("location 2 for a "));
        QVERIFY(answerer.seen.at(1).contains("location 1 for B "));
        QVERIFY(f.memory.isOccupied(6) && f.memory.isOccupied(7) && f.memory.isOccupied(20));
    }

    // Files that cannot be restored end the restore with the file error.
    void fileErrors_data()
    {
        QTest::addColumn<QByteArray>("content"); // the whole file when kind is 0
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("location");
        QTest::newRow("not a container") << QByteArray("garbage") << 0 << 0;
        // A well-formed container whose payload was enciphered with another key.
        QTest::newRow("other cipher key")
            << presetFile(presetAt(3), Q_UINT64_C(0x0123456789ABCDEF)) << 0 << 0;
        // A name of 256 bytes, of which 2 are there.
        QTest::newRow("string count past the data") << presetFile(hexBytes("00000100 0043")) << 0 << 0;
        QTest::newRow("last item cut short") << presetFile(presetAt(3).chopped(1)) << 0 << 0;
        // A valid container whose payload holds no items.
        QTest::newRow("no items") << presetFile(QByteArray()) << 0 << 0;
        // A well-formed file of kind FACTORY_FILE is refused in a restore.
        QTest::newRow("factory file") << QByteArray() << int(FACTORY_FILE) << 3;
        // Locations 100 and -1 are both refused, while 20 and 30 are accepted elsewhere in this
        // file.
        QTest::newRow("location 100") << QByteArray() << int(PRESET_FILE) << 100;
        QTest::newRow("location -1") << QByteArray() << int(PRESET_FILE) << -1;
    }
    void fileErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        QFETCH(int, location);
        PresetUnitFixture f;
        QVERIFY(f.start());
        SubjectStore ui;
        QTemporaryDir dir;
        const QString path = dir.path() + "/x.zorpreset";
        // Kind 0 writes the raw content; any other kind writes a valid encrypted file of that
        // kind.
        if (kind == 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        } else {
            writePresetFile(path, location, "x", kind);
        }
        RestorePresets restore(f.device, folderContext(dir.path(), &ui));
        QSignalSpy finished(&restore, &RestorePresets::finished);
        ModalAnswerer answerer;
        restore.onRestorePresets();
        QVERIFY(finished.wait());
        // No write frame is sent: the file is refused before anything reaches the unit, and only
        // the opening and refresh frames remain.
        QTRY_COMPARE(f.frameLog(), QStringList({"19", "get 19000000", "18"}));
        QCOMPARE(answerer.seen, QStringList{" | Preset file err, restoring aborted."});
    }

    // A file far beyond any preset ends the restore like any bad file, without being
    // read whole.
    void oversizedFileEndsRestore()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        SubjectStore ui;
        QTemporaryDir dir;
        // Written sparse, so the file reaches the huge size without its bytes being stored.
        QVERIFY(zortest::writeSparseContainer(dir.path() + "/huge.zorpreset", PRESET_FILE,
                                              zortest::kHugeFileSize));
        RestorePresets restore(f.device, folderContext(dir.path(), &ui));
        QSignalSpy finished(&restore, &RestorePresets::finished);
        ModalAnswerer answerer;
        zortest::StallProbe probe;
        restore.onRestorePresets();
        QVERIFY(finished.wait());
        QVERIFY(probe.finish());
        // Removed right after the run, before the checks that follow.
        QFile::remove(dir.path() + "/huge.zorpreset");
        qDebug().noquote() << "100 MiB restore file:" << probe.summary();
        QCOMPARE(answerer.seen, QStringList{" | Preset file err, restoring aborted."});
        QTRY_COMPARE(f.frameLog(), QStringList({"19", "get 19000000", "18"}));
        // The summary is also printed above, so the measurement is visible when this check passes.
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));
    }

    // A bad file is logged once, by the reader that finds out why; the restore adds no
    // line of its own. Its lines are those a restore of a good file at the same place lacks.
    void badFileLoggedOnce_data()
    {
        QTest::addColumn<QByteArray>("file"); // "huge" or the file's bytes
        QTest::addColumn<QString>("reason");
        const FileContainerCodec* codec = FileContainerCodec::instance();
        QTest::newRow("huge file") << QByteArray("huge") << "holds more than 4194304 bytes";
        // Four bytes only, fewer than a container needs.
        QTest::newRow("shorter than a container") << hexBytes("5a4f5200") << "shorter than a container";
        QTest::newRow("not a container") << QByteArray("ZOR not really a container") << "not a container";
        // Kind 1, model 3, a length of 7 with 2 bytes there, the checksum right.
        QTest::newRow("length past the end")
            << zortest::withContainerChecksum(hexBytes("5a4f5200 00000001 01000000 03000000 07000000 6869"))
            << "runs past";
        // Enciphered with the configured key, so only the kind makes the file fail.
        QTest::newRow("factory file")
            << codec->buildContainer(codec->encrypt(presetAt(3)), FACTORY_FILE, 3) << "kind 2";
        QTest::newRow("other cipher key")
            << presetFile(presetAt(3), Q_UINT64_C(0x0123456789ABCDEF)) << "damaged item";
        // The payload itself names location 100.
        QTest::newRow("location 100") << presetFile(presetAt(100)) << "no preset location";
    }
    void badFileLoggedOnce()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        PresetUnitFixture f;
        QVERIFY(f.start());
        QTemporaryDir dir;
        const QString path = dir.path() + "/x.zorpreset";
        QVERIFY(zortest::writeBadFile(path, file, PRESET_FILE));
        // The first run logs everything, including lines any restore produces.
        QStringList lines = restoreLog(f, dir.path());
        QVERIFY(QFile::remove(path));
        // A good file at the same path gives the baseline, and removing each baseline line leaves
        // only what the bad file added.
        writePresetFile(path, 30, "x");
        for (const QString& line : restoreLog(f, dir.path()))
            lines.removeOne(line);
        // Exactly one extra line must remain, and it must name the reason.
        QVERIFY2(lines.size() == 1 && lines.first().contains(reason), qPrintable(lines.join('\n')));
    }

    // A file's preset passwords and rights words reach the unit only in developer mode;
    // otherwise the record carries the unit's own, each word in its own slot.
    void restoreKeepsUnitRights_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QByteArray>("access"); // record bytes 24 to 71
        // Locked word (byte 56) 0x107, user word (60) 0x23f, admin word (64) 0x7ff.
        const QByteArray units = hexBytes("6b656570000000000000000000000000" // "keep"
                                          "6b656570320000000000000000000000" // "keep2"
                                          "07010000 3f020000 ff070000 00000000");
        // Crosswise as the file holds them: "PresetAdminAccessRights" in the locked word,
        // "PresetLockedAcessRights" in the user word, "PresetUserAccessRights" in the admin word.
        const QByteArray files = hexBytes("6576696c000000000000000000000000" // "evil"
                                          "6576696c320000000000000000000000" // "evil2"
                                          "a4a3a2a1 b4b3b2b1 c4c3c2c1 00000000");
        QTest::newRow("user mode") << 0 << false << units;
        QTest::newRow("admin mode") << 1 << false << units;
        QTest::newRow("developer mode") << 2 << false << files;
        QTest::newRow("developer mode, locked") << 2 << true << units;
    }
    void restoreKeepsUnitRights()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(QByteArray, access);
        PresetUnitFixture f;
        QVERIFY(f.start());
        SubjectStore ui;
        ui.setIntValue("CurrentModeTypeSubject", mode);
        ui.setUIntValue("LockUnit", locked ? 1u : 0u);
        // The unit's own passwords and rights; the file below holds other values for every one of
        // them.
        ui.setStringValue("PresetAdminPassword", QStringLiteral("keep"));
        ui.setStringValue("PresetDeveloperPassword", QStringLiteral("keep2"));
        ui.setUIntValue("PresetLockedAcessRights", 0x107u);
        ui.setUIntValue("PresetUserAccessRights", 0x23fu);
        ui.setUIntValue("PresetAdminAccessRights", 0x7ffu);
        QTemporaryDir dir;
        PresetData crafted;
        crafted["CurrentPresetIndex"].value = QVariant(qint32(30));
        crafted["CurrentPresetName"].value = QStringLiteral("Hall");
        crafted["PresetAdminPassword"].value = QStringLiteral("evil");
        crafted["PresetDeveloperPassword"].value = QStringLiteral("evil2");
        crafted["PresetAdminAccessRights"].value = 0xA1A2A3A4u;
        crafted["PresetLockedAcessRights"].value = 0xB1B2B3B4u;
        crafted["PresetUserAccessRights"].value = 0xC1C2C3C4u;
        QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(dir.path() + "/a.zorpreset",
                                                                   crafted.toBytes(), PRESET_FILE, 3));

        RestorePresets restore(f.device, folderContext(dir.path(), &ui));
        QSignalSpy finished(&restore, &RestorePresets::finished);
        ModalAnswerer answerer;
        restore.onRestorePresets();
        QVERIFY(finished.wait());
        // Location 30 is free, so the file is written there without a question.
        QTRY_COMPARE(f.frameLog(), QStringList({"19", "20 @30", "get 19000000", "18"}));
        const QByteArray record = f.memory.preset(30);
        // The name comes from the file in every row.
        QCOMPARE(record.mid(4, 16).toHex(), hexBytes("48616c6c000000000000000000000000").toHex());
        // Bytes 24 to 71 hold both 16-byte passwords and the four words from 56. The fourth word,
        // at 68, is zero in every row.
        QCOMPARE(record.mid(24, 48).toHex(' '), access.toHex(' '));
    }

    void emptyFolder()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        SubjectStore ui;
        QTemporaryDir dir;
        RestorePresets restore(f.device, folderContext(dir.path(), &ui));
        ModalAnswerer answerer;
        restore.onRestorePresets();
        QCOMPARE(answerer.seen, QStringList{" |  There are no presets in this folder ."});
        // No finished spy here; the short wait gives any stray frame time to show up.
        QTest::qWait(50);
        // Not even the opening frame is sent for an empty folder.
        QVERIFY(f.unit.frames().isEmpty());
    }

    // A refused record names the file and aborts.
    void refusedRecord()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        // Makes the unit answer each restore with 1, which the workflow treats as refused.
        f.memory.setRestoreAck(1);
        SubjectStore ui;
        QTemporaryDir dir;
        writePresetFile(dir.path() + "/a.zorpreset", 30, "a");
        writePresetFile(dir.path() + "/b.zorpreset", 31, "b");
        RestorePresets restore(f.device, folderContext(dir.path(), &ui));
        QSignalSpy finished(&restore, &RestorePresets::finished);
        ModalAnswerer answerer;
        restore.onRestorePresets();
        QVERIFY(finished.wait());
        // The second file is never sent; the restore stops after the first refusal.
        QTRY_COMPARE(f.frameLog(), QStringList({"19", "20 @30", "get 19000000", "18"}));
        // The last progress text counts the failure against the two files found.
        QCOMPARE(answerer.progressSeen.last(), QStringLiteral("1/2 Restoring presets failed 1 of 2"));
        QCOMPARE(answerer.seen, QStringList{" | Restore presets aborted."});
    }

    // Cancel: no further restore command, but the refresh every end has, so the preset
    // list shows what the unit now holds.
    void cancelStops()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        // The unit does not answer, so the workflow stays on the first file until the click.
        f.memory.setAnswering(false);
        SubjectStore ui;
        QTemporaryDir dir;
        writePresetFile(dir.path() + "/a.zorpreset", 30, "a");
        RestorePresets restore(f.device, folderContext(dir.path(), &ui));
        QSignalSpy finished(&restore, &RestorePresets::finished);
        restore.onRestorePresets();
        QVERIFY(f.unit.waitForFrames(1));
        QProgressDialog* progress = nullptr;
        // The visible QProgressDialog is found among the top-level widgets.
        for (QWidget* w : qApp->topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                progress = d;
        QVERIFY(progress);
        // The first push button in the dialog is clicked, and finished is emitted before click
        // returns.
        progress->findChild<QPushButton*>()->click();
        QCOMPARE(finished.size(), 1);
        const QStringList refreshed{"19", "get 19000000", "18"};
        QTRY_COMPARE(f.frameLog(), refreshed);
        // A late answer after the cancel must not lead to any further frame.
        f.unit.sendControl(19, QByteArray(400, '\0'));
        QTest::qWait(100);
        QCOMPARE(f.frameLog(), refreshed);
    }
};

ZOR_TEST_MAIN(TestRestorePresets)
#include "tst_restorepresets.moc"
