/*
 * Tests for loading and saving preset files from the mixer window, run against one simulated unit
 * that is started once and records every frame sent to it. For each test, init builds a fresh
 * window, its mixer data and a LocalPresetFiles whose hooks are lambdas: the file dialog returns
 * m_chosen and logs its arguments, and the refresh and index display only count or copy values.
 * The tests pick a file by setting m_chosen, call save or open, and then check the file bytes, the
 * modal messages caught by ModalScript, the log lines, and the frames the unit received. cleanup
 * tears everything down so no state carries from one test to the next.
 */
#include "MenuTestSupport.h"
#include "MessageLog.h"
#include "OversizedFile.h"
#include "SimulatedUnit.h"
#include "StallProbe.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "mixer/LocalPresetFiles.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/PresetFileApplier.h"
#include "presets/files/ByteCipher.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>

using zortest::controlFrame;
using zortest::hexBytes;
using zortest::LiveUnit;
using zortest::ModalScript;
using zortest::setFrame;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares like an empty
// one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A preset file around the payload, enciphered with the container key.
QByteArray presetFile(const QByteArray& payload)
{
    // The payload is enciphered with the codec's own key and then wrapped as a PRESET_FILE for
    // model 3, the same path a real save takes.
    const FileContainerCodec* codec = FileContainerCodec::instance();
    return codec->buildContainer(codec->encrypt(payload), PRESET_FILE, 3);
}

// Builds the payload of a minimal preset named "Hall" that claims the given location, for testing
// location bounds without a full preset.
QByteArray presetAt(int location)
{
    PresetData preset;
    preset[QStringLiteral("CurrentPresetIndex")].value = location;
    preset[QStringLiteral("CurrentPresetName")].value = QStringLiteral("Hall");
    return preset.toBytes();
}

// Keeps the frames that start with the prefix, in their original order; an empty result means no
// such frame was sent.
QStringList withPrefix(const QStringList& frames, const QString& prefix)
{
    QStringList out;
    for (const QString& f : frames) {
        if (f.startsWith(prefix))
            out << f;
    }
    return out;
}

} // namespace

// Preset files saved and opened from the mixer window.
class TestLocalPresetFiles : public QObject
{
    Q_OBJECT
private slots:
    // The temporary folder and the simulated unit are created once and shared by every test, so
    // each test must leave the unit with no pending frames.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // If the unit does not start, every test after this would see no frames at all, so the
        // suite stops here.
        QVERIFY(m_unit.start(QStringLiteral("02:00:00:00:08:01"), QStringLiteral("Desk")));
    }

    void init()
    {
        m_host = std::make_unique<QMainWindow>();
        m_ui = std::make_unique<Ui_MixerWindow>();
        m_ui->setupUi(m_host.get());
        // The combo is refilled with 100 placeholder entries so that combo index n stands for
        // preset location n, as the round trip relies on with index 4.
        m_ui->presetComboBox->clear();
        for (int i = 1; i <= 100; ++i)
            m_ui->presetComboBox->addItem(QStringLiteral("%1: Empty").arg(i));
        m_data = std::make_unique<MixerData>();
        // Makes the simulated unit the current device so values applied from a file are sent to it
        // and show up in framesSoFar().
        setCurrentDevice(m_unit.device, AppContext::instance()->uiDataController());
        LocalPresetFiles::Hooks hooks;
        hooks.refreshModeAndRights = [this] { ++m_refreshes; };
        hooks.showCurrentPresetIndex = [this] {
            m_shownIndex = m_data->mixerTopPanelData.currentPresetIndex;
        };
        // Stands in for the file dialog: it records what was asked and returns m_chosen, where an
        // empty m_chosen acts as a cancelled dialog.
        hooks.chooseFile = [this](bool open, const QString& caption, const QString& dir,
                                  const QString& filter) {
            // The open flag prints as 0 for Save and 1 for Open, which is the leading digit the
            // expected strings check.
            m_dialogs << QStringLiteral("%1 %2 %3").arg(open).arg(caption, filter);
            m_startFolders << dir;
            return m_chosen;
        };
        // LocalPresetFiles keeps raw pointers to m_ui and m_data, so it must be destroyed before
        // them, as cleanup does.
        m_files = std::make_unique<LocalPresetFiles>(m_ui.get(), m_data.get(), hooks);
        m_refreshes = 0;
        m_shownIndex = -1;
        m_dialogs.clear();
        m_startFolders.clear();
        // Reads and drops any frames queued during setup, so a test's first framesSoFar() holds
        // only what that test caused.
        m_unit.framesSoFar();
    }

    void cleanup()
    {
        // The current device is cleared first so nothing torn down afterwards can still send to
        // the unit.
        setCurrentDevice(nullptr, AppContext::instance()->uiDataController());
        m_files.reset();
        m_data.reset();
        m_ui.reset();
        m_host.reset();
    }

    // The record sent after a file was applied, against bytes written by hand.
    void presetInfoRecord_data()
    {
        // payload is a PresetData byte image; record is the exact preset-info bytes expected for
        // it, given as hex.
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("record");

        // Every text field is filled past its width: the 20-character name and the 19-character
        // developer password must each be cut to the 16 bytes of their field.
        PresetData full;
        full[QStringLiteral("CurrentPresetName")].value =
            QStringLiteral("Main Stage Left Wing"); // 20 characters
        full[QStringLiteral("CurrentPresetIndex")].value = 7;
        full[QStringLiteral("PresetAdminPassword")].value = QStringLiteral("adm");
        full[QStringLiteral("PresetDeveloperPassword")].value = QStringLiteral("0123456789abcdefXYZ");
        full[QStringLiteral("PresetLockedAcessRights")].value = 1u;
        full[QStringLiteral("PresetUserAccessRights")].value = 2u;
        full[QStringLiteral("PresetAdminAccessRights")].value = 3u;
        QTest::newRow("names cut to their fields")
            << full.toBytes()
            << hexBytes("4d61696e205374616765204c65667420 07000000"
                        "61646d00000000000000000000000000 30313233343536373839616263646566"
                        "01000000 02000000 03000000 00000000");
        // An empty payload holds no keys at all, so every field of the record must come out as
        // zero bytes rather than as any leftover value.
        QTest::newRow("access keys missing") << QByteArray()
                                             << hexBytes("00000000000000000000000000000000 00000000"
                                                         "00000000000000000000000000000000"
                                                         "00000000000000000000000000000000"
                                                         "00000000 00000000 00000000 00000000");
    }
    void presetInfoRecord()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, record);
        PresetData preset;
        preset.fromBytes(payload);
        // Hex forms are compared so that a mismatch prints readable bytes.
        QCOMPARE(::presetInfoRecord(preset).toHex(), record.toHex());
    }

    // Save, change, open: the window, the store and the unit get the saved values back.
    void roundTripThroughAFile()
    {
        // Values go into the global store, where saving reads them from; the three rights words
        // and the admin password then travel through the file.
        SubjectStore* store = AppContext::instance()->subjectStore();
        store->setFloatValue(QStringLiteral("Input1LevelControl"), -6.5f);
        store->setStringValue(QStringLiteral("PresetAdminPassword"), QStringLiteral("adm"));
        store->setUIntValue(QStringLiteral("PresetUserAccessRights"), 2);
        store->setUIntValue(QStringLiteral("PresetLockedAcessRights"), 255);
        store->setUIntValue(QStringLiteral("PresetAdminAccessRights"), 255);
        m_ui->presetComboBox->setCurrentIndex(4);
        m_ui->presetNameLineEdit->setText(QStringLiteral("Show A"));
        // Developer mode is set so that the preset passwords and rights read back from the file
        // are applied, not ignored.
        m_data->accessRightsResolver.setMode(DEVELOPER_MODE);

        m_chosen = m_dir.filePath(QStringLiteral("show.zorpreset"));
        m_files->saveLocalPresetFile();
        QCOMPARE(m_dialogs, QStringList{"0 Save Preset File Preset file(*.zorpreset);;All Files (*)"});
        const QByteArray bytes = readAll(m_chosen);
        // The first 16 bytes are the container head, and every saved preset file must carry this
        // same head.
        QCOMPARE(bytes.left(16).toHex(), hexBytes("5a4f5200 00000001 01000000 03000000").toHex());
        // Saving takes the location from the combo's current index, so 4 here.
        QCOMPARE(m_data->mixerTopPanelData.currentPresetIndex, 4);
        QCOMPARE(m_unit.framesSoFar(), QStringList()); // saving sends nothing

        // The saved values are overwritten so that the checks after Open can only pass if the
        // values came back from the file.
        store->setFloatValue(QStringLiteral("Input1LevelControl"), 0.0f);
        store->setStringValue(QStringLiteral("PresetAdminPassword"), QString());
        m_data->mixerTopPanelData.currentPresetIndex = 0;

        ModalScript script;
        m_files->openLocalPresetFile();
        QCOMPARE(script.seen, QStringList{"Load Local Preset | Preset file successfully loaded."});
        // isLoadingPreset must be cleared again after loading; if it stayed set, later edits would
        // be treated as part of a load.
        QVERIFY(!isLoadingPreset);
        QCOMPARE(m_shownIndex, 4);
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(m_data->deviceSystemConfigData.presetAdminPassword, QStringLiteral("adm"));
        QCOMPARE(m_data->deviceSystemConfigData.presetUserAccessRights, 2u);

        const QStringList frames = m_unit.framesSoFar();
        QVERIFY(frames.contains(setFrame("Input1LevelControl", "0000d0c0")));
        // The preset-info record on control 22 must be the last frame, after all the individual
        // values have been set.
        QCOMPARE(frames.last(), controlFrame(22, "53686f77204100000000000000000000 04000000"
                                                 "61646d00000000000000000000000000"
                                                 "00000000000000000000000000000000"
                                                 "ff000000 02000000 ff000000 00000000"));
    }

    // A name typed without an extension is saved with ".zorpreset", so that Open, which
    // lists preset files by their extension, finds it; a name with any extension is kept.
    void saveAddsTheExtension_data()
    {
        // typed is the name returned by the dialog; written is the path, relative to a fresh
        // folder, where exactly one file must appear.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "mypreset"
                                      << "mypreset.zorpreset";
        // A trailing dot counts as no extension and the dot is not doubled.
        QTest::newRow("trailing dot") << "mypreset."
                                      << "mypreset.zorpreset";
        QTest::newRow("preset extension") << "show.zorpreset"
                                          << "show.zorpreset";
        QTest::newRow("other extension") << "show.bak"
                                         << "show.bak";
        // The dot in the folder name must not be taken for an extension, so the extension is
        // judged on the file name alone.
        QTest::newRow("dotted folder") << "v1.2/mypreset"
                                       << "v1.2/mypreset.zorpreset";
    }
    void saveAddsTheExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // The folder is created first because the dialog only returns a name and does not create
        // folders.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("v1.2")));
        m_chosen = dir.filePath(typed);
        m_files->saveLocalPresetFile();
        // Both folders are listed together so that a stray file under the typed name also fails
        // the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files) + QDir(dir.filePath("v1.2")).entryList(QDir::Files),
                 QStringList{QFileInfo(written).fileName()});
        QVERIFY(QFile::exists(dir.filePath(written)));
        QCOMPARE(readAll(dir.filePath(written)).left(16).toHex(),
                 hexBytes("5a4f5200 00000001 01000000 03000000").toHex());
    }

    // What Open says for each kind of file; only a preset file is applied.
    void openMessages_data()
    {
        // Kinds above 0 are written as containers of that kind; 1 is the preset kind, per the
        // first row.
        QTest::addColumn<int>("kind"); // 0: garbage, -1: no file
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("applied");

        QTest::newRow("preset file") << 1 << "Load Local Preset | Preset file successfully loaded." << true;
        QTest::newRow("factory file") << 2 << "Load Local Preset | Invalid preset file." << false;
        QTest::newRow("group file") << 3 << "Load Local Preset | Invalid preset file." << false;
        QTest::newRow("garbage") << 0 << "Load Local Preset | Invalid preset file." << false;
        // Only the prefix is compared, since the rest of this message may vary.
        QTest::newRow("missing file") << -1 << "Unable to open file | " << false;
    }
    void openMessages()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, applied);

        PresetData preset;
        preset[QStringLiteral("CurrentPresetIndex")].value = 9;
        m_chosen = m_dir.filePath(QStringLiteral("kind%1.zorpreset").arg(kind));
        // Each kind gets its own file name, so a file left by an earlier row cannot be opened by
        // mistake.
        if (kind > 0) {
            QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(m_chosen, preset.toBytes(), kind, 3,
                                                                       false));
        } else if (kind == 0) {
            QFile file(m_chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The text starts like a container head but is not one.
            file.write("ZOR not really a container");
        }
        ModalScript script;
        m_files->openLocalPresetFile();
        QCOMPARE(script.seen.size(), 1);
        QVERIFY2(script.seen.first().startsWith(message), qPrintable(script.seen.first()));
        const QStringList frames = m_unit.framesSoFar();
        QCOMPARE(!withPrefix(frames, QStringLiteral("ctl 22")).isEmpty(), applied);
        // A refused file must send nothing at all, not even single values before the refusal.
        if (!applied)
            QCOMPARE(frames, QStringList());
        // Location 9 is shown only when the file was applied; -1 means the display hook never ran.
        QCOMPARE(m_shownIndex, applied ? 9 : -1);
    }

    // Only a whole preset naming a location 0..99 is applied; anything else is refused
    // before a value is set or sent.
    void openRefusesWhatIsNotAPreset_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("shownIndex"); // -1: refused

        QTest::newRow("location 0") << presetFile(presetAt(0)) << 0;
        QTest::newRow("location 99") << presetFile(presetAt(99)) << 99;
        QTest::newRow("location 100") << presetFile(presetAt(100)) << -1;
        QTest::newRow("location 150") << presetFile(presetAt(150)) << -1;
        QTest::newRow("location -1") << presetFile(presetAt(-1)) << -1;
        // INT_MAX, to catch a bounds check that would overflow before comparing.
        QTest::newRow("location 2147483647") << presetFile(presetAt(2147483647)) << -1;

        // A container that is well formed but enciphered with another key, so it only fails once
        // the payload is deciphered with the container key.
        ByteCipher otherKey(Q_UINT64_C(0x0123456789ABCDEF));
        otherKey.setCompressionMode(COMPRESSION_NEVER);
        otherKey.setIntegrityMode(INTEGRITY_SHA1);
        QTest::newRow("other cipher key")
            << FileContainerCodec::instance()->buildContainer(otherKey.encrypt(presetAt(5)), PRESET_FILE, 3)
            << -1;
        QByteArray damaged = FileContainerCodec::instance()->encrypt(presetAt(5));
        // One bit is flipped in the enciphered payload, which must fail its integrity check rather
        // than load altered values.
        damaged[500] = char(damaged.at(500) ^ 0x10);
        QTest::newRow("damaged bytes")
            << FileContainerCodec::instance()->buildContainer(damaged, PRESET_FILE, 3) << -1;
        // A name of 256 bytes, of which 2 are there.
        QTest::newRow("string count past the data") << presetFile(hexBytes("00000100 0043")) << -1;
        // Dropping the last byte leaves the final item incomplete; the whole file is refused, not
        // just that item.
        QTest::newRow("last item cut short") << presetFile(presetAt(5).chopped(1)) << -1;
        QTest::newRow("no items") << presetFile(QByteArray()) << -1;
        PresetData nameless;
        nameless.items().remove(QStringLiteral("CurrentPresetIndex"));
        QTest::newRow("no location item") << presetFile(nameless.toBytes()) << -1;
        // Filled up to exactly 1024 items, which is still accepted; the next row adds one item and
        // must be refused by the count alone.
        PresetData crowded; // 307 items and more
        for (int i = crowded.size(); i < 1024; ++i) {
            const QString key = QStringLiteral("Junk%1").arg(i);
            crowded[key] = PresetItem(key, QStringLiteral("uint32_t"), 1u);
        }
        crowded[QStringLiteral("CurrentPresetIndex")].value = 7;
        crowded[QStringLiteral("CurrentPresetName")].value = QStringLiteral("Hall");
        QTest::newRow("1024 items") << presetFile(crowded.toBytes()) << 7;
        // The 1025th item has no type and no value, so only the item count can be what refuses it.
        crowded[QStringLiteral("Junk1024")] = PresetItem(QStringLiteral("Junk1024"), QString(), QVariant());
        QTest::newRow("1025 items") << presetFile(crowded.toBytes()) << -1;
        PresetData textLocation;
        // The location key is present, but its text value must not be read as location 0.
        textLocation[QStringLiteral("CurrentPresetIndex")].value = QStringLiteral("five");
        QTest::newRow("location not a number") << presetFile(textLocation.toBytes()) << -1;
    }
    void openRefusesWhatIsNotAPreset()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, shownIndex);
        m_chosen = m_dir.filePath(QStringLiteral("crafted.zorpreset"));
        // The crafted bytes are written exactly as given, with no codec step, so a row can hold a
        // broken container.
        QFile out(m_chosen);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(file), file.size());
        out.close();

        ModalScript script;
        m_files->openLocalPresetFile();
        const bool applied = shownIndex >= 0;
        QCOMPARE(script.seen, QStringList{applied ? "Load Local Preset | Preset file successfully loaded."
                                                  : "Load Local Preset | Invalid preset file."});
        QCOMPARE(m_shownIndex, shownIndex);
        QCOMPARE(m_refreshes, applied ? 1 : 0);
        QVERIFY(!isLoadingPreset);
        const QStringList frames = m_unit.framesSoFar();
        if (applied) {
            // The record names the file's preset and location.
            QByteArray head = hexBytes("48616c6c000000000000000000000000 00000000");
            // head is the 16-byte name field followed by the location field; bytes 16 to 19 are
            // overwritten with the row's location in little-endian order, so the expected prefix
            // fits every accepted row.
            qToLittleEndian<qint32>(shownIndex, head.data() + 16);
            QVERIFY2(frames.last().startsWith(controlFrame(22, head.toHex().constData())),
                     qPrintable(frames.last()));
        } else
            QCOMPARE(frames, QStringList());
    }

    // A file far beyond any preset is refused at once: the window keeps running and
    // the file is never read whole.
    void oversizedFileRefusedAtOnce()
    {
        m_chosen = m_dir.filePath(QStringLiteral("huge.zorpreset"));
        // A sparse file is used so that its huge size costs no real disk space or write time.
        QVERIFY(zortest::writeSparseContainer(m_chosen, PRESET_FILE, zortest::kHugeFileSize));

        // The file's part of Open, without the dialogs around it.
        zortest::StallProbe probe;
        // The load is called directly so the probe measures only the file handling, not any modal
        // dialog.
        const bool loaded = m_files->loadLocalPresetFile(m_chosen);
        QVERIFY(probe.finish());
        qDebug().noquote() << "100 MiB preset file:" << probe.summary();
        QVERIFY(!loaded);
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));

        ModalScript script;
        m_files->openLocalPresetFile();
        // The large file is removed before the checks so a failed check does not leave it in the
        // temporary folder.
        QFile::remove(m_chosen);
        QCOMPARE(script.seen, QStringList{"Load Local Preset | Invalid preset file."});
        QCOMPARE(m_unit.framesSoFar(), QStringList());
    }

    // A bad file is logged once, by the part that finds out why; Open adds no line of its
    // own. Huge: a sparse container far beyond any preset; missing: no file at all.
    void badFileLoggedOnce_data()
    {
        // "missing" and "huge" are markers that writeBadFile turns into no file and a sparse
        // oversized file; any other value is written as the file's bytes.
        QTest::addColumn<QByteArray>("file"); // "missing", "huge" or the file's bytes
        QTest::addColumn<QString>("reason");

        const FileContainerCodec* codec = FileContainerCodec::instance();
        QTest::newRow("missing file") << QByteArray("missing") << "cannot open";
        // The reason quotes the size limit, so the check also covers the limit's value.
        QTest::newRow("huge file") << QByteArray("huge") << "holds more than 4194304 bytes";
        QTest::newRow("shorter than a container")
            << hexBytes("5a4f5200 00000001") << "shorter than a container";
        QTest::newRow("not a container") << QByteArray("ZOR not really a container") << "not a container";
        // Kind 1, model 3, a length of 7 with 2 bytes there, the checksum right.
        QTest::newRow("length past the end")
            << zortest::withContainerChecksum(hexBytes("5a4f5200 00000001 01000000 03000000 07000000 6869"))
            << "runs past";
        QTest::newRow("factory file")
            << codec->buildContainer(codec->encrypt(presetAt(5)), FACTORY_FILE, 3) << "kind 2";
        QTest::newRow("last item cut short") << presetFile(presetAt(5).chopped(1)) << "damaged item";
        QTest::newRow("location 100") << presetFile(presetAt(100)) << "no preset location";
    }
    void badFileLoggedOnce()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        m_chosen = m_dir.filePath(QStringLiteral("bad.zorpreset"));
        // An earlier row's file is removed first so the missing-file row really finds no file.
        QFile::remove(m_chosen);
        QVERIFY(zortest::writeBadFile(m_chosen, file, PRESET_FILE));

        // Quiet mode captures program log lines without printing them, so the count below sees
        // every line the open produced.
        zortest::MessageLog log(zortest::MessageLog::Quiet);
        ModalScript script;
        m_files->openLocalPresetFile();
        QFile::remove(m_chosen);
        QCOMPARE(script.seen.size(), 1);
        const QStringList lines = zortest::MessageLog::programLines();
        // Exactly one line is allowed, and it must carry the reason given for the row.
        QVERIFY2(lines.size() == 1 && lines.first().contains(reason), qPrintable(lines.join('\n')));
        QCOMPARE(m_unit.framesSoFar(), QStringList());
    }

    // Items a preset does not hold are skipped with one debug line for the file, not one
    // per item.
    void skippedItemsLoggedOnce()
    {
        // 500 keys that no preset holds, with no location, so only the skip path is exercised.
        PresetData crafted;
        for (int i = 0; i < 500; ++i) {
            const QString key = QStringLiteral("Junk%1").arg(i);
            crafted[key] = PresetItem(key, QStringLiteral("uint32_t"), 1u);
        }
        zortest::MessageLog log(zortest::MessageLog::Quiet);
        // The applier is used directly with raw bytes, without the container or Open's checks on
        // the location.
        PresetFileApplier applier(m_data.get());
        applier.applyPresetFileData(crafted.toBytes());

        const QStringList skipped =
            zortest::MessageLog::matching(QStringLiteral("loadPresetValuesToUiAndDevice() skipped"));
        QCOMPARE(skipped.size(), 1);
        // The single line must report the count of skipped items rather than list them.
        QVERIFY2(skipped.first().contains(QStringLiteral("500")), qPrintable(skipped.first()));
        // Even with every item skipped, the preset-info record is still sent.
        QVERIFY(!withPrefix(m_unit.framesSoFar(), QStringLiteral("ctl 22")).isEmpty());
    }

    // A file never raises rights: its preset passwords and rights words count only in
    // developer mode, and keys a preset does not hold are never applied.
    void craftedFileCannotRaiseRights_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("user mode") << int(USER_MODE);
        QTest::newRow("admin mode") << int(ADMIN_MODE);
        QTest::newRow("developer mode") << int(DEVELOPER_MODE);
    }
    void craftedFileCannotRaiseRights()
    {
        QFETCH(int, mode);
        const bool developer = mode == DEVELOPER_MODE;
        m_data->accessRightsResolver.setMode(mode);
        // The window's data and the store start with known values, so any change must have come
        // from the crafted file.
        m_data->deviceSystemConfigData.presetDeveloperPassword = QStringLiteral("keep");
        m_data->deviceSystemConfigData.presetUserAccessRights = 1;
        SubjectStore* store = AppContext::instance()->subjectStore();
        store->setStringValue(QStringLiteral("PresetDeveloperPassword"), QStringLiteral("keep"));
        // The mode subject starts at 0; the file's value of 2 must never reach the store or the
        // unit.
        store->setIntValue(QStringLiteral("CurrentModeTypeSubject"), 0);

        PresetData crafted;
        crafted[QStringLiteral("PresetDeveloperPassword")].value = QStringLiteral("evil");
        crafted[QStringLiteral("PresetUserAccessRights")].value = 3u;
        // These two keys are not preset items; the applier must skip them in every mode.
        crafted[QStringLiteral("CurrentModeTypeSubject")] =
            PresetItem(QStringLiteral("CurrentModeTypeSubject"), QStringLiteral("int32_t"), 2);
        crafted[QStringLiteral("UserAccessRights")] =
            PresetItem(QStringLiteral("UserAccessRights"), QStringLiteral("uint32_t"), 0xFFFFFFFFu);
        PresetFileApplier applier(m_data.get());
        applier.applyPresetFileData(crafted.toBytes());

        QCOMPARE(m_data->deviceSystemConfigData.presetDeveloperPassword,
                 developer ? QStringLiteral("evil") : QStringLiteral("keep"));
        QCOMPARE(m_data->deviceSystemConfigData.presetUserAccessRights, developer ? 3u : 1u);
        QCOMPARE(store->stringValue(QStringLiteral("PresetDeveloperPassword")),
                 developer ? QStringLiteral("evil") : QStringLiteral("keep"));
        QCOMPARE(store->intValue(QStringLiteral("CurrentModeTypeSubject")), 0);

        const QStringList frames = m_unit.framesSoFar();
        // An empty value makes setFrame a prefix that matches a set frame for the key with any
        // value.
        QCOMPARE(withPrefix(frames, setFrame("CurrentModeTypeSubject", "")), QStringList());
        QCOMPARE(withPrefix(frames, setFrame("UserAccessRights", "")), QStringList());
        // The developer password is sent only when developer mode accepted the file's value.
        QCOMPARE(withPrefix(frames, setFrame("PresetDeveloperPassword", "")).isEmpty(), !developer);
        // The two expected records differ only in the developer password and the user rights word,
        // which come from the file only in developer mode.
        const char* record = developer ? "00000000000000000000000000000000 00000000"
                                         "00000000000000000000000000000000"
                                         "6576696c000000000000000000000000"
                                         "00000000 03000000 00000000 00000000"
                                       : "00000000000000000000000000000000 00000000"
                                         "00000000000000000000000000000000"
                                         "6b656570000000000000000000000000"
                                         "00000000 01000000 00000000 00000000";
        QCOMPARE(frames.last(), controlFrame(22, record));
        // The loading flag must be cleared after a direct apply as well as after Open.
        QVERIFY(!isLoadingPreset);
    }

    // "LastFilePath" only decides where the dialog starts; it is written even when the
    // dialog is cancelled.
    void lastFilePath()
    {
        // The settings file is relative to the current folder; removing it makes the first dialog
        // start with no stored path.
        QFile::remove(QStringLiteral("./Setting.ini"));
        m_chosen.clear();
        // An empty m_chosen acts as a cancelled dialog, so an empty path comes back.
        QCOMPARE(m_files->choosePresetFile(true), QString());
        // With no stored path, the dialog starts in the user's Documents folder.
        QCOMPARE(m_startFolders.last(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QSettings settings(QStringLiteral("./Setting.ini"), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("LastFilePath")).toString(), QDir::currentPath());
        m_files->choosePresetFile(false);
        // The folder stored by the cancelled Open is where the next Save dialog starts.
        QCOMPARE(m_startFolders.last(), QDir::currentPath());
        QCOMPARE(m_dialogs.last(),
                 QStringLiteral("0 Save Preset File Preset file(*.zorpreset);;All Files (*)"));
    }

private:
    QTemporaryDir m_dir;
    // The simulated unit that the mixer sends to; framesSoFar() returns what it has received since
    // the last call.
    LiveUnit m_unit;
    std::unique_ptr<QMainWindow> m_host;
    std::unique_ptr<Ui_MixerWindow> m_ui;
    std::unique_ptr<MixerData> m_data;
    std::unique_ptr<LocalPresetFiles> m_files;
    // The path the dialog hook returns; empty means the dialog was cancelled.
    QString m_chosen;
    // One entry per dialog shown, as "open caption filter" with open as 0 or 1.
    QStringList m_dialogs;
    // The start folder passed to each dialog, in the order they were shown.
    QStringList m_startFolders;
    // Counts calls to refreshModeAndRights; one successful load makes exactly one call.
    int m_refreshes = 0;
    // The preset index last shown by the display hook; -1 means it was never called in this test.
    int m_shownIndex = -1;
};

ZOR_TEST_MAIN(TestLocalPresetFiles)
#include "tst_localpresetfiles.moc"
