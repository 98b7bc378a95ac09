/*
 * Tests how a firmware file is chosen from the firmware folder, how its version is parsed from the
 * file name and compared with a unit's FirmwareVersion, and how FirmwareUpgrader builds bytes from
 * it. The byte tests cover the 48-byte upgrade request and the packets: each packet has an 8-byte
 * head and at most 1024 payload bytes. The loading tests cover short, empty and oversized files.
 * Helpers write plain files and build files from a 12-byte header plus a payload. cleanup clears
 * the firmware folder after each slot, so no slot inherits one set by an earlier slot.
 */
#include "ModalDialogDriver.h"
#include "OversizedFile.h"
#include "SimulatedUnit.h"
#include "StallProbe.h"
#include "TestMain.h"
#include "firmware/FirmwareFile.h"
#include "firmware/FirmwareUpgrader.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

using zortest::hexBytes;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The QFile destructor closes the file at the end of scope, so the bytes are on disk before
    // the caller reads the folder.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A firmware file: the three header words 0x11223344, 0x55667788, 0x000000fe, then the payload.
QByteArray firmwareFile(const QByteArray& payload)
{
    // The words are stored little-endian, so the first four bytes read back as 0x11223344.
    return hexBytes("44 33 22 11  88 77 66 55  fe 00 00 00") + payload;
}

QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    // The values wrap modulo 256, for example i=0 gives 3, i=1 gives 10, i=37 gives 262, stored as
    // 6, so a misplaced byte shows up in a comparison.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

} // namespace

// Which firmware file is used, its version, whether it is newer than a unit's, and the
// request and packets built from it.
class TestFirmwareFile : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setFirmwareFolder(QString()); }

    // The last ".zordfu" file by name, ignoring case; not the highest version.
    void fileChoice_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none") << QStringList() << QString();
        // The second name ends in ".txt", so only a real ".zordfu" extension counts.
        QTest::newRow("other extensions only") << QStringList{"fw_v2.bin", "fw_v3.zordfu.txt"} << QString();
        QTest::newRow("one") << QStringList{"fw_v2.zordfu", "readme.txt"} << "fw_v2.zordfu";
        // Compared case-sensitively, "B" (0x42) would sort before "a" (0x61) and "a_v1" would be
        // chosen.
        QTest::newRow("case ignored") << QStringList{"a_v1.zordfu", "B_v2.zordfu"} << "B_v2.zordfu";
        // By name, "fw_v10" sorts before "fw_v9" because '1' is less than '9', so fw_v9 comes
        // last.
        QTest::newRow("by name, not version")
            << QStringList{"fw_v9.zordfu", "fw_v10.zordfu"} << "fw_v9.zordfu";
    }
    void fileChoice()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        for (const QString& name : files)
            writeFile(dir.filePath(name), "x");
        const QString path = lastFirmwareFile(dir.path());
        // The result is an absolute path, or a null string when nothing matches.
        QCOMPARE(path, chosen.isEmpty() ? QString() : QDir(dir.path()).absoluteFilePath(chosen));
    }

    void missingFolderHasNoFile()
    {
        QTemporaryDir dir;
        QCOMPARE(lastFirmwareFile(dir.filePath("dfu")), QString());
    }

    // Without a file the user is told so, each time the file is looked for.
    void noFileShowsBox()
    {
        QTemporaryDir dir;
        setFirmwareFolder(dir.path());
        // Looping twice shows that the box appears on every lookup, not just the first.
        for (int i = 0; i < 2; ++i) {
            QString title;
            QString text;
            // The handler is set before the call that opens the box, and accept closes it so that
            // the call can return.
            zortest::whenModalShown("QMessageBox", [&](QDialog& box) {
                title = box.windowTitle();
                text = static_cast<QMessageBox&>(box).text();
                box.accept();
            });
            QVERIFY(firmwareFileVersion().isNull());
            QCOMPARE(title, QStringLiteral("No Firmware File"));
            QCOMPARE(text, QStringLiteral("Firmware file not found!"));
        }
    }

    void versionFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version"); // empty: null
        QTest::newRow("plain") << "fw_v2.0.1.zordfu"
                               << "2.0.1";
        // "a_v1.2_v3" gives 3 and not 1.2.
        QTest::newRow("last v counts") << "a_v1.2_v3.zordfu"
                                       << "3";
        QTest::newRow("capital V is no v") << "FW_V1.2.zordfu" << QString();
        QTest::newRow("no v") << "firmware.zordfu" << QString();
        // Parsing stops at the first character that is neither a digit nor a dot, so "-rc2" is
        // dropped.
        QTest::newRow("text after the numbers") << "fw_v1.4-rc2.zordfu"
                                                << "1.4";
        QTest::newRow("no number after v") << "fw_vx.zordfu" << QString();
        // Only the ".zordfu" extension is cut off, so "fw.v1.5" still yields 1.5.
        QTest::newRow("dots in the base name") << "fw.v1.5.zordfu"
                                               << "1.5";
        // Only the base name is searched; the "v9" in the folder name is ignored.
        QTest::newRow("v in the folder only") << "/tmp/v9/fw.zordfu" << QString();
    }
    void versionFromName()
    {
        QFETCH(QString, name);
        QFETCH(QString, version);
        const QVersionNumber parsed = firmwareVersionFromFileName(name);
        QCOMPARE(parsed.isNull(), version.isEmpty());
        QCOMPARE(parsed.toString(), version);
    }

    // The file in the folder against the unit's reported version.
    void updateAvailable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("unitVersion");
        QTest::addColumn<bool>("available");
        QTest::newRow("newer") << "fw_v1.3.zordfu"
                               << "1.2" << true;
        // Versions are compared after normalising, so 1.2.0 equals 1.2 and is not newer.
        QTest::newRow("equal after normalising") << "fw_v1.2.0.zordfu"
                                                 << "1.2" << false;
        // Components are compared as numbers: 10 is greater than 2, so 1.10 is newer than 1.2.
        QTest::newRow("older") << "fw_v1.2.zordfu"
                               << "1.10" << false;
        QTest::newRow("no version in the name") << "FW_V9.zordfu"
                                                << "1.0" << false;
        // When the unit reports nothing, any file version counts as newer.
        QTest::newRow("unit reports none") << "fw_v0.1.zordfu"
                                           << "" << true;
        QTest::newRow("neither has one") << "fw.zordfu"
                                         << "" << false;
    }
    void updateAvailable()
    {
        QFETCH(QString, file);
        QFETCH(QString, unitVersion);
        QFETCH(bool, available);
        QTemporaryDir dir;
        writeFile(dir.filePath(file), firmwareFile(QByteArray()));
        setFirmwareFolder(dir.path());
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:00:f1");
        // The device is never connected; only the FirmwareVersion value in its subject store is
        // read.
        Device device(info);
        device.subjectStore()->setStringValue(QStringLiteral("FirmwareVersion"), unitVersion);
        QCOMPARE(isFirmwareUpdateAvailable(&device), available);
    }

    // Request: word 0, 32 zero bytes, words 1 and 2, a zero word; little-endian.
    void requestBytes()
    {
        FirmwareFileHeader header;
        header.headerWord0 = 0x11223344;
        header.headerWord1 = 0x55667788;
        // The signed value -2 is written in two's complement, as fe ff ff ff.
        header.headerWord2 = -2;
        const QByteArray expected = hexBytes("44 33 22 11"
                                             "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                             "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                             "88 77 66 55  fe ff ff ff  00 00 00 00");
        // Comparing hex strings makes a mismatch readable in the test output. The layout is
        // 4+32+4+4+4, which gives the 48 bytes that loading expects.
        QCOMPARE(FirmwareUpgrader::buildUpgradeRequest(header).toHex(' '), expected.toHex(' '));
    }

    // Packet lengths by payload size: a payload that fills its last packet gets an empty one after it.
    void packetLengths_data()
    {
        QTest::addColumn<int>("payload");
        QTest::addColumn<QList<int>>("lengths");
        // Even an empty payload gives one empty packet.
        QTest::newRow("0") << 0 << QList<int>{0};
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("1023") << 1023 << QList<int>{1023};
        // 1024 bytes fill the first packet exactly, so an empty closing packet follows it.
        QTest::newRow("1024") << 1024 << QList<int>{1024, 0};
        QTest::newRow("1025") << 1025 << QList<int>{1024, 1};
        QTest::newRow("2048") << 2048 << QList<int>{1024, 1024, 0};
    }
    void packetLengths()
    {
        QFETCH(int, payload);
        QFETCH(QList<int>, lengths);
        const QByteArray data = pattern(payload);
        const QList<QByteArray> packets =
            FirmwareUpgrader::buildUpgradePackets(firmwareFile(data), 0x11223344);
        QCOMPARE(packets.size(), lengths.size());
        QByteArray joined;
        for (int i = 0; i < packets.size(); ++i) {
            const QByteArray& packet = packets.at(i);
            QCOMPARE(packet.size(), 8 + lengths.at(i));
            // Word 0, length and index, little-endian.
            QByteArray head = hexBytes("44 33 22 11 00 00 00 00");
            // The payload length is a 16-bit little-endian value, for example 1024 = 0x0400 gives
            // bytes 00 04. The index is in byte 6; byte 7 stays zero because i stays below 256 in
            // these rows.
            head[4] = char(lengths.at(i) & 0xff);
            head[5] = char(lengths.at(i) >> 8);
            head[6] = char(i);
            QCOMPARE(packet.left(8).toHex(' '), head.toHex(' '));
            // Joining the payloads without the heads must rebuild the original data exactly.
            joined += packet.mid(8);
        }
        QCOMPARE(joined, data);
    }

    // The two packets of a 1025-byte payload, written out.
    void packetBytes()
    {
        const QByteArray data = pattern(1025);
        const QList<QByteArray> packets =
            FirmwareUpgrader::buildUpgradePackets(firmwareFile(data), 0x11223344);
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(0), hexBytes("44 33 22 11  00 04  00 00") + data.left(1024));
        // Length 01 00 is 1 byte, and index 01 00 is packet 1.
        QCOMPARE(packets.at(1).toHex(' '),
                 (hexBytes("44 33 22 11  01 00  01 00") + data.mid(1024)).toHex(' '));
    }

    // Loading reads the header words from the file; a file shorter than its header never loads.
    void loading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("packets");
        QTest::newRow("header only") << firmwareFile(QByteArray()) << true << 1;
        // 3000 bytes split into 1024, 1024 and 952, which makes three packets.
        QTest::newRow("header and 3000 bytes") << firmwareFile(pattern(3000)) << true << 3;
        // Eleven bytes fall short of the 12-byte header; the load fails and no packet is left.
        QTest::newRow("11 bytes") << hexBytes("44 33 22 11 88 77 66 55 fe 00 00") << false << 0;
        // -1 stands for the single packet loaded earlier, which an empty file leaves in place.
        QTest::newRow("empty") << QByteArray() << false << -1;
    }
    void loading()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, loads);
        QFETCH(int, packets);
        QTemporaryDir dir;
        setFirmwareFolder(dir.path());
        FirmwareUpgrader upgrader;
        // Something loaded before, to see what a failed load keeps.
        QVERIFY(upgrader.loadFirmwareBytes(firmwareFile(pattern(10))));
        writeFile(dir.filePath("fw_v1.zordfu"), file);
        QCOMPARE(upgrader.loadFirmwareFile(), loads);
        QCOMPARE(upgrader.packets().size(), packets < 0 ? 1 : packets);
        if (loads) {
            QCOMPARE(upgrader.header().headerWord0, 0x11223344);
            QCOMPARE(upgrader.header().headerWord1, 0x55667788);
            QCOMPARE(upgrader.header().headerWord2, 0xfe);
            // 48 matches the request layout checked in requestBytes.
            QCOMPARE(upgrader.request().size(), 48);
        }
    }

    // A file loads only while its packets can be numbered by the 16-bit index: at most
    // 65536 packets, the last with index 65535. A larger file is refused before it is
    // read whole, keeping what was loaded before.
    void sizeBound_data()
    {
        // Subtracting one byte leaves 65535 full packets and a last one of 1023 bytes at index
        // 65535. One more byte fills that last packet, so an empty packet at index 65536 would
        // have to follow, and that does not fit in 16 bits.
        const qint64 largest = 12 + qint64(65536) * 1024 - 1;
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("loads");
        QTest::newRow("65536 packets") << largest << true;
        QTest::newRow("one byte more") << largest + 1 << false;
        QTest::newRow("100 MiB") << zortest::kHugeFileSize << false;
    }
    void sizeBound()
    {
        QFETCH(qint64, size);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        setFirmwareFolder(dir.path());
        const QString path = dir.filePath("fw_v1.zordfu");
        // A sparse file reaches the full size without taking that much space on disk, and its
        // first bytes are a valid header.
        QVERIFY(zortest::writeSparseFile(path, size, firmwareFile(QByteArray())));
        FirmwareUpgrader upgrader;
        QVERIFY(upgrader.loadFirmwareBytes(firmwareFile(pattern(10))));
        // The probe covers only the load call. For a refused file, its bounds check must also
        // pass.
        zortest::StallProbe probe;
        const bool loaded = upgrader.loadFirmwareFile();
        QVERIFY(probe.finish());
        QFile::remove(path);
        qDebug().noquote() << size << "byte firmware file:" << probe.summary();
        QCOMPARE(loaded, loads);
        if (loads) {
            QCOMPARE(upgrader.packets().size(), 65536);
            // ff 03 is a length of 1023, and ff ff is index 65535.
            QCOMPARE(upgrader.packets().last().left(8).toHex(' '),
                     hexBytes("44 33 22 11  ff 03  ff ff").toHex(' '));
        } else {
            QCOMPARE(upgrader.packets().size(), 1);
            // The refused file leaves the earlier 18-byte packet in place.
            QCOMPARE(upgrader.packets().first().size(), 8 + 10);
            QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));
        }
    }
};

ZOR_TEST_MAIN(TestFirmwareFile)
#include "tst_firmwarefile.moc"
