/*
 * Drives the factory-file workflows against simulated units from PresetUnitFixture.
 * CreateFactoryFile asks a unit for its configuration and presets and writes an enciphered
 * container; LoadFactoryFile checks that file and its model mask, then sends presets,
 * configuration, recall and refresh back. The expected payload is built by hand: be32 block length
 * 136, the big-endian configuration, be32 preset count, then a be32 length and PresetData bytes
 * per preset. ModalAnswerer records each message box as "icon | text", and frameLog() records what
 * the unit was asked. Further slots cover the model-selection dialog, refusals and logging of bad
 * files, a size bound and a full backup–restore–create–load cycle.
 */
#include "MessageLog.h"
#include "OversizedFile.h"
#include "PresetUnitFixture.h"
#include "StallProbe.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "presets/files/FactoryPayload.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetDataConverter.h"
#include "presets/workflows/BackupPresets.h"
#include "presets/workflows/CreateFactoryDialog.h"
#include "presets/workflows/CreateFactoryFile.h"
#include "presets/workflows/LoadFactoryFile.h"
#include "presets/workflows/RestorePresets.h"
#include "protocol/WireRecords.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

using zortest::hexBytes;
using zortest::ModalAnswerer;
using zortest::PresetUnitFixture;

namespace {

// The unit's configuration as it sends it (little-endian) and as a factory file keeps it
// (big-endian), written out by hand: name "Amp", mode 1, user password "pw", param 6 = 7.
const QByteArray kHardwareLE =
    hexBytes("416d7000000000000000000000000000"
             "00000000 00000000 01000000"
             "00000000 70770000000000000000000000000000"
             "00000000 00000000000000000000000000000000"
             "00000000 00000000000000000000000000000000"
             "00000000 00000000 00000000 00000000 00000000 00000000 07000000 00000000"
             "00000000 00000000 00000000 00000000");
// The same fields as kHardwareLE with each 32-bit word byte-swapped (mode 01000000 becomes
// 00000001); the 16-byte name and password text is not swapped. 16+12+20+20+20+32+16 = 136 bytes,
// the length that be32(136) puts in front of it.
const QByteArray kHardwareBE =
    hexBytes("416d7000000000000000000000000000"
             "00000000 00000000 00000001"
             "00000000 70770000000000000000000000000000"
             "00000000 00000000000000000000000000000000"
             "00000000 00000000000000000000000000000000"
             "00000000 00000000 00000000 00000000 00000000 00000000 00000007 00000000"
             "00000000 00000000 00000000 00000000");

// Both file pickers return the fixed path, so no file dialog opens. uiStore stays null unless a
// store is passed.
WorkflowContext fileContext(const QString& path, SubjectStore* store = nullptr)
{
    WorkflowContext context;
    context.uiStore = store;
    context.chooseSaveFile = [path](const QString&, const QString&, const QString&) { return path; };
    context.chooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
    return context;
}

// A serialised preset whose index is the location and whose name is "P" plus the location, e.g.
// presetBytes(4) is named "P4".
QByteArray presetBytes(int location)
{
    PresetData preset;
    preset["CurrentPresetIndex"].value = QVariant(qint32(location));
    preset["CurrentPresetName"].value = QVariant(QStringLiteral("P%1").arg(location));
    return preset.toBytes();
}

// Four-byte big-endian value, e.g. be32(136) gives 00 00 00 88.
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// QVERIFY inside a helper returns only from the helper, so a failed write is recorded but the
// calling test carries on. The argument order here is model then kind, which is the reverse of
// writeEncryptedFile's.
void writeFactory(const QString& path, const QByteArray& payload, int model, int kind = FACTORY_FILE)
{
    QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(path, payload, kind, model));
}

} // namespace

class TestFactoryFile : public QObject
{
    Q_OBJECT
private slots:
    // Hardware block, count, entries in ascending location order; kind 2, the chosen mask.
    void createsFile_data()
    {
        QTest::addColumn<QVector<int>>("locations");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("message");
        // Mask 2 is ZOR-TWO alone and 3 is both models. A file with presets reports success with
        // no icon, while an empty one still saves but warns.
        QTest::newRow("two presets, ZOR-TWO")
            << QVector<int>{10, 3} << 2 << " | Create factory file succeed.";
        QTest::newRow("no presets, both")
            << QVector<int>{} << 3 << "Warning | Factory file saved (0 presets).";
    }
    void createsFile()
    {
        QFETCH(QVector<int>, locations);
        QFETCH(int, mask);
        QFETCH(QString, message);
        PresetUnitFixture f;
        QVERIFY(f.start());
        // The simulated unit hands out its configuration little-endian; the file must hold it
        // big-endian.
        f.memory.setHardwareConfig(kHardwareLE);
        for (int l : locations)
            f.memory.setPreset(l,
                               zortest::SimulatedPresetMemory::presetRecord(l, QStringLiteral("P%1").arg(l)));
        QTemporaryDir dir;
        const QString path = dir.path() + "/unit.factory";
        CreateFactoryFile create(f.device, fileContext(path));
        QSignalSpy finished(&create, &CreateFactoryFile::finished);
        ModalAnswerer answerer;
        // The run is asynchronous, and finished carries its success flag.
        create.onCreateFactoryFile(mask);
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(answerer.seen, QStringList{message});

        // Locations are given as {10, 3}, but the file lists them ascending, so the expected
        // entries are sorted.
        QVector<int> sorted = locations;
        std::sort(sorted.begin(), sorted.end());
        // Frames 24 and 19 come first, then one "3 @l" per preset in ascending order.
        QStringList frames{"24", "19"};
        QByteArray expected = be32(136) + kHardwareBE + be32(quint32(sorted.size()));
        for (int l : sorted) {
            frames << QStringLiteral("3 @%1").arg(l);
            // The entry is the preset that the unit's record converts to.
            DevicePresetAttributes record;
            // The expected entry is the unit's record put through PresetDataConverter, not
            // presetBytes, because the file holds the converted preset.
            fromBytes(f.memory.preset(l), record);
            PresetData preset;
            PresetDataConverter().devicePresetToPresetData(preset, record);
            const QByteArray entry = preset.toBytes();
            expected += be32(quint32(entry.size())) + entry;
        }
        QCOMPARE(f.frameLog(), frames);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The first 16 bytes are not enciphered. They start with fixed bytes, then kind 2 as a
        // little-endian word, then the mask as a little-endian word (mask 3 gives 03000000).
        QCOMPARE(bytes.left(16).toHex(),
                 (hexBytes("5a4f5200 00000001 02000000") + QByteArray(1, char(mask)) + QByteArray(3, '\0'))
                     .toHex());
        const FileContainerContent content = FileContainerCodec::instance()->parseContainer(bytes);
        QVERIFY(content.valid);
        QCOMPARE(content.payload.toHex(), expected.toHex());
    }

    // A failed run never empties an existing file and never reports success.
    void failedRunKeepsOldFile()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        // The unit answers location 2 with a wrong index, so the run fails after reading location
        // 1.
        f.memory.fill({1, 2});
        f.memory.setWrongIndexFor(2);
        QTemporaryDir dir;
        const QString path = dir.path() + "/unit.factory";
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        CreateFactoryFile create(f.device, fileContext(path));
        QSignalSpy finished(&create, &CreateFactoryFile::finished);
        ModalAnswerer answerer;
        create.onCreateFactoryFile(3);
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(answerer.seen, QStringList{"Warning | Data is incorrect."});
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The file written before the run still holds "old", so nothing was written over it.
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // A configuration reply nobody asked for starts nothing.
    void strayHardwareReply()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        QTemporaryDir dir;
        CreateFactoryFile create(f.device, fileContext(dir.path() + "/x.factory"));
        // A configuration reply sent with no request pending must neither send frames nor mark the
        // workflow busy.
        f.unit.sendControl(24, kHardwareLE);
        QTest::qWait(100);
        QVERIFY(f.unit.frames().isEmpty());
        QVERIFY(!create.isBusy());
    }

    void dialog()
    {
        CreateFactoryDialog dialog;
        auto* left = dialog.findChild<QTableWidget*>("availableModesTableWidget");
        auto* right = dialog.findChild<QTableWidget*>("groupMembersTableWidget");
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok);
        // Reads column 0 of the selected-models table, top to bottom.
        const auto names = [right] {
            QStringList s;
            for (int r = 0; r < right->rowCount(); ++r)
                s << right->item(r, 0)->text();
            return s;
        };
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select the models this factory file will support."));
        QCOMPARE(left->rowCount(), 2);
        QCOMPARE(left->horizontalHeaderItem(0)->text(), QStringLiteral("Model Name"));
        QVERIFY(!ok->isEnabled());
        // With nothing chosen, supportedModels() still reports 3, both models.
        QCOMPARE(dialog.supportedModels(), 3);

        left->selectAll();
        dialog.findChild<QPushButton*>("addSelectedModeButton")->click();
        // selectAll adds both models, and the right-hand table lists them as ZOR-TWO then ZOR-ONE.
        QCOMPARE(names(), QStringList({"ZOR-TWO", "ZOR-ONE"}));
        QVERIFY(ok->isEnabled());
        // Models already in the right table are not added twice.
        dialog.findChild<QPushButton*>("addSelectedModeButton")->click(); // both there: nothing added
        QCOMPARE(names(), QStringList({"ZOR-TWO", "ZOR-ONE"}));
        right->selectRow(1);
        dialog.findChild<QPushButton*>("removeSelectedModeButton")->click();
        QCOMPARE(names(), QStringList({"ZOR-TWO"}));
        dialog.findChild<QPushButton*>("addAllModesButton")->click();
        // Add-all rebuilds the list in the left table's order rather than appending to the one
        // ZOR-TWO left.
        QCOMPARE(names(), QStringList({"ZOR-ONE", "ZOR-TWO"}));
        dialog.findChild<QPushButton*>("removeAllModesButton")->click();
        QVERIFY(!ok->isEnabled());
        left->selectRow(1);
        dialog.findChild<QPushButton*>("addSelectedModeButton")->click();
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Row 1 of the left table is ZOR-TWO, so the accepted dialog reports mask 2.
        QCOMPARE(dialog.supportedModels(), 2);
    }

    // The model check and the file checks of loading.
    void loadRefusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mask");
        QTest::addColumn<quint16>("unitType");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("message");
        // A well-formed payload holding one preset at location 4; every row but the last two
        // refusal cases starts from it or from its parts.
        const QByteArray good =
            be32(136) + kHardwareBE + be32(1) + be32(quint32(presetBytes(4).size())) + presetBytes(4);
        // Mask 2 on unit type 1 is refused with the model name, and likewise mask 1 on unit type
        // 2.
        QTest::newRow("ZOR-TWO file on ZOR-ONE")
            << 2 << 2 << quint16(1) << good
            << "Warning | This factory file is for ZOR-TWO, can't be used on this device.";
        QTest::newRow("ZOR-ONE file on ZOR-TWO")
            << 2 << 1 << quint16(2) << good
            << "Warning | This factory file is for ZOR-ONE, can't be used on this device.";
        // Kind 1 is a preset file, not a factory file, so it is refused even with a good payload.
        QTest::newRow("preset file") << 1 << 3 << quint16(1) << good << "Warning | Invalid factory file.";
        // One byte missing from the end of the last entry.
        QTest::newRow("ends early") << 2 << 3 << quint16(1) << good.left(good.size() - 1)
                                    << "Warning | Invalid factory file.";
        // A count above 100 is refused, even though no entries follow.
        QTest::newRow("count 101") << 2 << 3 << quint16(1) << be32(136) + kHardwareBE + be32(101)
                                   << "Warning | Invalid factory file.";
        // A length near 2 GiB with no data behind it must be refused rather than trusted.
        QTest::newRow("huge entry length")
            << 2 << 3 << quint16(1) << be32(136) + kHardwareBE + be32(1) + be32(0x7fffffff)
            << "Warning | Invalid factory file.";
        // A configuration block of 4 bytes instead of 136.
        QTest::newRow("short hardware block")
            << 2 << 3 << quint16(1) << be32(4) + hexBytes("00000000") + be32(0)
            << "Warning | Invalid factory file.";
        // Location 100 lies outside the 0..99 range that the count limit of 100 implies.
        QTest::newRow("location 100")
            << 2 << 3 << quint16(1)
            << be32(136) + kHardwareBE + be32(1) + be32(quint32(presetBytes(100).size())) + presetBytes(100)
            << "Warning | Invalid factory file.";
        // A whole preset, but with a text no unit holds that takes it past 64 KiB.
        PresetData padded;
        padded["CurrentPresetIndex"].value = 4;
        padded["Pad"] = PresetItem("Pad", "QString", QString(22000, QLatin1Char('x')));
        const QByteArray paddedBytes = padded.toBytes();
        QTest::newRow("preset entry over 64 KiB")
            << 2 << 3 << quint16(1)
            << be32(136) + kHardwareBE + be32(1) + be32(quint32(paddedBytes.size())) + paddedBytes
            << "Warning | Invalid factory file.";
        // The length field matches the cut bytes, so only the preset's own encoding is damaged.
        const QByteArray cut = presetBytes(4).chopped(1);
        QTest::newRow("preset cut short")
            << 2 << 3 << quint16(1) << be32(136) + kHardwareBE + be32(1) + be32(quint32(cut.size())) + cut
            << "Warning | Invalid factory file.";
    }
    void loadRefusals()
    {
        QFETCH(int, kind);
        QFETCH(int, mask);
        QFETCH(quint16, unitType);
        QFETCH(QByteArray, payload);
        QFETCH(QString, message);
        PresetUnitFixture f;
        // The unit is started with a given address and unit type, so the model check sees that
        // type.
        QVERIFY(f.start(QStringLiteral("02:00:00:00:00:32"), unitType));
        QTemporaryDir dir;
        const QString path = dir.path() + "/x.factory";
        writeFactory(path, payload, mask, kind);
        LoadFactoryFile load(f.device, fileContext(path));
        ModalAnswerer answerer;
        load.onLoadFactoryFile();
        QCOMPARE(answerer.seen, QStringList{message});
        // The short wait shows that nothing is sent late, after the refusal.
        QTest::qWait(50);
        QVERIFY(f.unit.frames().isEmpty());
    }

    // A bad file is logged once, by the reader that finds out why; loading adds no line
    // of its own.
    void badFileLoggedOnce_data()
    {
        // "missing" and "huge" are markers that writeBadFile turns into no file and an oversized
        // file; every other value is written as the file's bytes.
        QTest::addColumn<QByteArray>("file"); // "missing", "huge" or the file's bytes
        QTest::addColumn<QString>("reason");
        const FileContainerCodec* codec = FileContainerCodec::instance();
        // Builds container bytes in memory with model 3, so writeBadFile can put them on disk as
        // they are.
        const auto factoryFile = [codec](const QByteArray& payload, int kind = FACTORY_FILE) {
            return codec->buildContainer(codec->encrypt(payload), kind, 3);
        };
        const auto withPreset = [](const QByteArray& preset) {
            return be32(136) + kHardwareBE + be32(1) + be32(quint32(preset.size())) + preset;
        };
        QTest::newRow("missing file") << QByteArray("missing") << "cannot open";
        QTest::newRow("huge file") << QByteArray("huge") << "holds more than";
        QTest::newRow("shorter than a container") << hexBytes("5a4f5200") << "shorter than a container";
        QTest::newRow("not a container") << QByteArray("ZOR not really a container") << "not a container";
        // Kind 2, model 3, a length of 7 with 2 bytes there, the checksum right.
        QTest::newRow("length past the end")
            << zortest::withContainerChecksum(hexBytes("5a4f5200 00000001 02000000 03000000 07000000 6869"))
            << "runs past";
        QTest::newRow("empty payload")
            << zortest::withContainerChecksum(hexBytes("5a4f5200 00000001 02000000 03000000 00000000"))
            << "holds no payload";
        QTest::newRow("preset file") << factoryFile(withPreset(presetBytes(4)), PRESET_FILE) << "kind 1";
        QTest::newRow("count 101") << factoryFile(be32(136) + kHardwareBE + be32(101))
                                   << "a preset count outside 0..100";
        QTest::newRow("preset cut short")
            << factoryFile(withPreset(presetBytes(4).chopped(1))) << "damaged item";
        QTest::newRow("location 100") << factoryFile(withPreset(presetBytes(100))) << "no preset location";
    }
    void badFileLoggedOnce()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        PresetUnitFixture f;
        QVERIFY(f.start());
        QTemporaryDir dir;
        const QString path = dir.path() + "/x.factory";
        QVERIFY(zortest::writeBadFile(path, file, FACTORY_FILE));
        LoadFactoryFile load(f.device, fileContext(path));
        ModalAnswerer answerer;
        // Quiet mode captures the program's log lines, and exactly one of them must name the
        // reason.
        zortest::MessageLog log(zortest::MessageLog::Quiet);
        load.onLoadFactoryFile();
        QCOMPARE(answerer.seen, QStringList{"Warning | Invalid factory file."});
        const QStringList lines = zortest::MessageLog::programLines();
        QVERIFY2(lines.size() == 1 && lines.first().contains(reason), qPrintable(lines.join('\n')));
    }

    // A file far beyond what a unit's presets need is refused at once, without being
    // read whole.
    void oversizedFileRefusedAtOnce()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        QTemporaryDir dir;
        const QString path = dir.path() + "/huge.factory";
        QVERIFY(zortest::writeSparseContainer(path, FACTORY_FILE, zortest::kHugeFileSize));
        LoadFactoryFile load(f.device, fileContext(path));
        ModalAnswerer answerer;
        // The probe watches from here until finish(), and its bounds must hold even though the
        // file is far beyond the size limit.
        zortest::StallProbe probe;
        load.onLoadFactoryFile();
        QVERIFY(probe.finish());
        QFile::remove(path);
        qDebug().noquote() << "100 MiB factory file:" << probe.summary();
        QCOMPARE(answerer.seen, QStringList{"Warning | Invalid factory file."});
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));
        QTest::qWait(50);
        QVERIFY(f.unit.frames().isEmpty());
    }

    // The largest factory file a unit can give (100 presets, every text field full) is
    // well within the bound.
    void fullFactoryFileIsWithinTheBound()
    {
        QVector<QByteArray> presets;
        for (int location = 0; location < 100; ++location) {
            PresetData preset;
            // Every text item is filled with 16 characters, making each preset as large as this
            // test builds them.
            for (PresetItem& item : preset) {
                if (item.typeName == QLatin1String("QString"))
                    item.value = QStringLiteral("ABCDEFGHIJKLMNOP");
            }
            preset["CurrentPresetIndex"].value = location;
            presets << preset.toBytes();
        }
        const QByteArray payload = FactoryPayload::build(kHardwareBE, presets);
        const QByteArray file = FileContainerCodec::instance()->buildContainer(
            FileContainerCodec::instance()->encrypt(payload), FACTORY_FILE, 3);
        // Even twice the size of this file stays under kMaxFileSize, leaving a margin of two.
        QVERIFY2(file.size() * 2 < FactoryPayload::kMaxFileSize, qPrintable(QString::number(file.size())));
    }

    // Presets one by one, each after its ack, then the configuration, recall and refresh.
    void loads()
    {
        PresetUnitFixture f;
        // Unit type 2 with a mask-3 file, so the model check passes.
        QVERIFY(f.start(QStringLiteral("02:00:00:00:00:33"), 2));
        SubjectStore ui;
        // The recall after loading uses this store's current index, hence the frame "4 @42" rather
        // than a loaded location.
        ui.setIntValue("CurrentPresetIndex", 42);
        QTemporaryDir dir;
        const QString path = dir.path() + "/x.factory";
        QByteArray payload = be32(136) + kHardwareBE + be32(2);
        for (int l : {0, 7})
            payload += be32(quint32(presetBytes(l).size())) + presetBytes(l);
        writeFactory(path, payload, 3);
        LoadFactoryFile load(f.device, fileContext(path, &ui));
        QSignalSpy finished(&load, &LoadFactoryFile::finished);
        QSignalSpy renamed(&load, &LoadFactoryFile::deviceRenamed);
        ModalAnswerer answerer;
        load.onLoadFactoryFile();
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().toBool(), true);
        // There is one frame 20 per preset, each after its ack, then 23 for the configuration, the
        // recall, a query and 18. QTRY waits because the trailing frames can come after finished.
        QTRY_COMPARE(f.frameLog(), QStringList({"20 @0", "20 @7", "23", "4 @42", "get 19000000", "18"}));
        QCOMPARE(answerer.seen, QStringList{" | Load factory file succeed."});
        // The unit stores the configuration little-endian again, matching kHardwareLE.
        QCOMPARE(f.memory.hardwareConfig().toHex(), kHardwareLE.toHex());
        QCOMPARE(f.device->info().name, QStringLiteral("Amp"));
        QCOMPARE(ui.stringValue("DeviceName"), QStringLiteral("Amp"));
        // The name "Amp" from the configuration block reaches the device info and the UI store,
        // and deviceRenamed is emitted once.
        QCOMPARE(renamed.size(), 1);
    }

    void refusedAckStops()
    {
        PresetUnitFixture f;
        QVERIFY(f.start());
        // The unit answers restores with ack value 5, which the workflow treats as a refusal.
        f.memory.setRestoreAck(5);
        QTemporaryDir dir;
        const QString path = dir.path() + "/x.factory";
        QByteArray payload = be32(136) + kHardwareBE + be32(2);
        for (int l : {0, 7})
            payload += be32(quint32(presetBytes(l).size())) + presetBytes(l);
        writeFactory(path, payload, 3);
        LoadFactoryFile load(f.device, fileContext(path));
        QSignalSpy finished(&load, &LoadFactoryFile::finished);
        ModalAnswerer answerer;
        load.onLoadFactoryFile();
        QVERIFY(finished.wait());
        // The wait shows that no second preset follows the refused first one.
        QTest::qWait(50);
        QCOMPARE(f.frameLog(), QStringList({"20 @0"}));
        QCOMPARE(answerer.seen, QStringList{" | Load factory file failed."});
    }

    // 100 presets backed up, restored onto a second unit, a factory file made from it
    // and loaded onto the first.
    void endToEnd()
    {
        QVector<int> all;
        for (int i = 0; i < 100; ++i)
            all << i;
        PresetUnitFixture a;
        QVERIFY(a.start(QStringLiteral("02:00:00:00:00:41")));
        a.memory.fill(all);
        a.memory.setHardwareConfig(kHardwareLE);
        PresetUnitFixture b;
        QVERIFY(b.start(QStringLiteral("02:00:00:00:00:42")));
        QTemporaryDir dir;

        WorkflowContext backupContext;
        backupContext.chooseFolder = [&dir](const QString&, const QString&) { return dir.path(); };
        BackupPresets backup(a.device, backupContext);
        QSignalSpy backedUp(&backup, &BackupPresets::finished);
        {
            // The answerer accepts the dialog that the backup raises.
            ModalAnswerer answerer({QDialog::Accepted});
            backup.onBackupPresets();
            QVERIFY(backedUp.wait(20000));
        }
        QCOMPARE(QDir(backup.backupDir()).entryList(QDir::Files).size(), 100);

        SubjectStore ui; // developer mode by default: every preset to its own location
        WorkflowContext restoreContext;
        restoreContext.uiStore = &ui;
        restoreContext.chooseFolder = [&backup](const QString&, const QString&) {
            return backup.backupDir();
        };
        RestorePresets restore(b.device, restoreContext);
        QSignalSpy restored(&restore, &RestorePresets::finished);
        {
            ModalAnswerer answerer({QDialog::Accepted});
            restore.onRestorePresets();
            QVERIFY(restored.wait(20000));
        }
        QCOMPARE(restored.first().first().toBool(), true);
        // All 100 presets restored, and each is then compared byte for byte with unit a.
        QCOMPARE(b.memory.restoredCount(), 100);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(b.memory.preset(i).toHex(), a.memory.preset(i).toHex());

        b.memory.setHardwareConfig(kHardwareLE);
        const QString factory = dir.path() + "/b.factory";
        CreateFactoryFile create(b.device, fileContext(factory));
        QSignalSpy created(&create, &CreateFactoryFile::finished);
        {
            ModalAnswerer answerer;
            create.onCreateFactoryFile(3);
            QVERIFY(created.wait(20000));
        }
        QCOMPARE(created.first().first().toBool(), true);

        // Unit a is emptied and its configuration zeroed, so the load has to supply everything.
        for (int i = 0; i < 100; ++i)
            a.memory.clear(i);
        a.memory.setHardwareConfig(QByteArray(136, '\0'));
        // The UI store is passed so the recall and refresh after loading have somewhere to read
        // from and write to.
        LoadFactoryFile load(a.device, fileContext(factory, &ui));
        QSignalSpy loaded(&load, &LoadFactoryFile::finished);
        {
            ModalAnswerer answerer;
            load.onLoadFactoryFile();
            QVERIFY(loaded.wait(20000));
        }
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(a.memory.hardwareConfig().toHex(), kHardwareLE.toHex());
        for (int i = 0; i < 100; ++i)
            QCOMPARE(a.memory.preset(i).toHex(), b.memory.preset(i).toHex());
    }
};

ZOR_TEST_MAIN(TestFactoryFile)
#include "tst_factoryfile.moc"
