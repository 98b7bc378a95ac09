/*
 * Tests the fixed-layout wire records: fromBytes reads bytes into a record and toBytes writes one
 * back, low byte first unless a stream's byte order says otherwise. A table keyed by record name
 * holds a Kind per record type, so data-driven rows can check the written size, sizeof and a
 * byte-for-byte round trip without naming the type. Field rows set one member and compare the
 * written bytes with zero bytes that carry the field at its offset, which pins the layout. Further
 * slots check the preset record's masks and checksum, zero-filling of short input, fixed text
 * fields, DeviceInitData with its trailing id, and the firmware records.
 */
#include "TestMain.h"
#include "protocol/WireRecords.h"

#include <QRegularExpression>
#include <cstring>
#include <functional>

namespace {

QByteArray hex(const char* text)
{
    // QByteArray::fromHex skips characters that are not hex digits, so rows can put blanks between
    // fields.
    return QByteArray::fromHex(text);
}

// size zero bytes with the given bytes at offset.
QByteArray at(int size, int offset, const QByteArray& bytes)
{
    QByteArray out(size, '\0');
    // Replacing n bytes with n bytes keeps the length at size, as long as offset + n stays within
    // it.
    out.replace(offset, bytes.size(), bytes);
    return out;
}

template <typename T>
QByteArray roundTrip(const QByteArray& bytes)
{
    T record;
    // A failed read, such as input shorter than the record, yields the five-byte marker "short".
    // It cannot equal any record checked here, since the smallest is eight bytes.
    if (!fromBytes(bytes, record))
        return QByteArray("short");
    return toBytes(record);
}

// Per record kind: the written size of a default record, sizeof and a read-then-write.
struct Kind
{
    // Bytes that toBytes writes for a default-constructed T.
    int writtenSize;
    // sizeof(T); sizes() requires it to equal the written size, so the struct in memory carries
    // nothing beyond the wire layout.
    int memorySize;
    // Read-then-write for T, which lets data-driven rows act on a type picked by name.
    std::function<QByteArray(const QByteArray&)> roundTrip;
};

template <typename T>
Kind kind()
{
    return {toBytes(T()).size(), int(sizeof(T)), &roundTrip<T>};
}

Kind kindOf(const QString& name)
{
    // Built on the first call. A name not in the table gives a default Kind with zero sizes and an
    // empty roundTrip, so a misspelt row cannot pass the size checks.
    static const QHash<QString, Kind> kinds = {
        {"PresetName", kind<PresetName>()},
        {"PresetInfo", kind<PresetInfo>()},
        {"PresetAccess", kind<PresetAccess>()},
        {"DspMixerInput", kind<DspMixerInput>()},
        {"DspInputChannel", kind<DspInputChannel>()},
        {"DspOutputChannel", kind<DspOutputChannel>()},
        {"DspEqBand", kind<DspEqBand>()},
        {"DspDelay", kind<DspDelay>()},
        {"DspCompressor", kind<DspCompressor>()},
        {"DspRmsLimiter", kind<DspRmsLimiter>()},
        {"DspPeakLimiter", kind<DspPeakLimiter>()},
        {"DspXOverFilter", kind<DspXOverFilter>()},
        {"DspParameters", kind<DspParameters>()},
        {"DevicePresetAttributes", kind<DevicePresetAttributes>()},
        {"ModePassword", kind<ModePassword>()},
        {"DeviceModes", kind<DeviceModes>()},
        {"DeviceSystemConfig", kind<DeviceSystemConfig>()},
        {"DeviceHardwareConfig", kind<DeviceHardwareConfig>()},
        {"NetworkConfigData", kind<NetworkConfigData>()},
        {"DeviceVersions", kind<DeviceVersions>()},
        {"MeterLevels", kind<MeterLevels>()},
        {"FirmwareFileHeader", kind<FirmwareFileHeader>()},
        {"FirmwareUpgradeRequest", kind<FirmwareUpgradeRequest>()},
        {"FirmwarePacketHeader", kind<FirmwarePacketHeader>()},
        {"DeviceAnnouncement", kind<DeviceAnnouncement>()},
    };
    return kinds.value(name);
}

// 1428 bytes of a preset record named "AB" at location 5 with operating mode 1; the
// checksum is 0x41 + 0x42 + 0x05 + 0x01 = 0x89.
QByteArray presetRecordBytes()
{
    QByteArray bytes(1428, '\0');
    // Begin mask, which reads back as 0x9000100A because fields are little-endian.
    bytes.replace(0, 4, hex("0A100090"));
    bytes.replace(4, 2, "AB");
    // Offset 20 is PresetInfo's index: the info block starts at 4, and its 16-byte name comes
    // first.
    bytes.replace(20, 4, hex("05000000"));
    // DspParameters starts at 72, and operatingMode is its first field.
    bytes.replace(72, 4, hex("01000000"));
    // Checksum at 1426 and end mask at 1427, after the two reserved bytes at 1424 and 1425.
    bytes[1426] = char(0x89);
    bytes[1427] = char(0x6A);
    return bytes;
}

// Bytes 0x00 to 0x3F in a pattern: never a NaN when read as a float.
QByteArray pattern(int size)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 7 + 3) % 64);
    return out;
}

} // namespace

class TestWireRecords : public QObject
{
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("size");
        // The row name doubles as the record name, so kindOf can find its Kind.
        const QList<QPair<QString, int>> rows = {
            {"PresetName", 16},
            {"PresetInfo", 20},
            {"PresetAccess", 48},
            {"DspMixerInput", 24},
            {"DspInputChannel", 28},
            {"DspOutputChannel", 32},
            {"DspEqBand", 20},
            {"DspDelay", 8},
            {"DspCompressor", 24},
            {"DspRmsLimiter", 8},
            {"DspPeakLimiter", 20},
            {"DspXOverFilter", 12},
            {"DspParameters", 1352},
            {"DevicePresetAttributes", 1428},
            {"ModePassword", 20},
            {"DeviceModes", 72},
            {"DeviceSystemConfig", 48},
            {"DeviceHardwareConfig", 136},
            {"NetworkConfigData", 88},
            {"DeviceVersions", 48},
            {"MeterLevels", 48},
            {"FirmwareFileHeader", 12},
            {"FirmwareUpgradeRequest", 48},
            {"FirmwarePacketHeader", 8},
            {"DeviceAnnouncement", 72},
        };
        for (const auto& row : rows)
            QTest::newRow(qPrintable(row.first)) << row.first << row.second;
    }
    void sizes()
    {
        QFETCH(QString, record);
        QFETCH(int, size);
        const Kind k = kindOf(record);
        QCOMPARE(k.writtenSize, size);
        QCOMPARE(k.memorySize, size);
        // Every byte is read back into some field and written out again at its place.
        QCOMPARE(k.roundTrip(pattern(size)), pattern(size));
    }

    // One field set, written out: its bytes stand at the offset and everything else is zero.
    // Reading the expected bytes back and writing them again gives the same bytes.
    void fieldOffsets_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("expected");

        // Builds a default DspParameters, applies one setter and returns its bytes, so each row
        // differs from an all-zero record only in the field it sets.
        auto dsp = [](const std::function<void(DspParameters&)>& set) {
            DspParameters d;
            set(d);
            return toBytes(d);
        };
        // DspParameters wire size, the same 1352 as in sizes().
        const int D = 1352;
        QTest::newRow("dsp operating mode")
            << "DspParameters" << dsp([](DspParameters& d) { d.operatingMode = 1; })
            << at(D, 0, hex("01000000"));
        QTest::newRow("dsp AES to analog")
            << "DspParameters" << dsp([](DspParameters& d) { d.aesToAnalog = 1; })
            << at(D, 4, hex("01000000"));
        // 1.5f is 0x3FC00000, written low byte first as 00 00 C0 3F.
        QTest::newRow("dsp mixer source 0 level")
            << "DspParameters" << dsp([](DspParameters& d) { d.mixerInputs[0].level = 1.5f; })
            << at(D, 8, hex("0000C03F"));
        // Mixer inputs are 24 bytes from offset 8, so source 7 starts at 8 + 7 × 24 = 176, and its
        // name lies 8 bytes into it.
        QTest::newRow("dsp mixer source 7 name") << "DspParameters" << dsp([](DspParameters& d) {
            TextField::assign(d.mixerInputs[7].name, "Aes2");
        }) << at(D, 184, QByteArray("Aes2"));
        // Eight mixer inputs end at 200. Input channels are 28 bytes, so input 2 (index 1) starts
        // at 228, with its link at +8 and its name at +12.
        QTest::newRow("dsp input 2 link")
            << "DspParameters" << dsp([](DspParameters& d) { d.inputChannels[1].link = 2; })
            << at(D, 236, hex("02000000"));
        QTest::newRow("dsp input 2 name") << "DspParameters" << dsp([](DspParameters& d) {
            TextField::assign(d.inputChannels[1].name, "In2");
        }) << at(D, 240, QByteArray("In2"));
        // inputEqBands holds both input EQs in one array, so index 10 is band 0 of EQ 2. Bands are
        // 20 bytes from 256, so band 10 starts at 456 and its frequency lies at +8; 1000 is 0x3E8.
        QTest::newRow("dsp input EQ 2 band 0 frequency")
            << "DspParameters" << dsp([](DspParameters& d) { d.inputEqBands[10].frequency = 1000; })
            << at(D, 464, hex("E8030000"));
        // Band 9 starts at 256 + 9 × 20 = 436, with qFactor at +16; 0.5f is 0x3F000000.
        QTest::newRow("dsp input EQ 1 band 9 q")
            << "DspParameters" << dsp([](DspParameters& d) { d.inputEqBands[9].qFactor = 0.5f; })
            << at(D, 452, hex("0000003F"));
        // Twenty input bands end at 656. Delays are 8 bytes each, so delay 1 starts at 664, with
        // its value at +4.
        QTest::newRow("dsp input EQ 2 delay")
            << "DspParameters" << dsp([](DspParameters& d) { d.inputDelays[1].delay = 1.5f; })
            << at(D, 668, hex("0000C03F"));
        // Compressors are 24 bytes from 672, so compressor 1 starts at 696, with ratio at +16.
        QTest::newRow("dsp input 2 compressor ratio")
            << "DspParameters" << dsp([](DspParameters& d) { d.inputCompressors[1].ratio = 2.0f; })
            << at(D, 712, hex("00000040"));
        // RMS limiters are 8 bytes from 720, so limiter 1 starts at 728, with its release at +4.
        QTest::newRow("dsp input 2 RMS limiter release")
            << "DspParameters" << dsp([](DspParameters& d) { d.rmsLimiters[1].releaseTime = 7; })
            << at(D, 732, hex("07000000"));
        // Crossovers are 12 bytes from 736, so crossover 3 starts at 772, with its frequency at
        // +8; 20000 is 0x4E20.
        QTest::newRow("dsp crossover 3 frequency")
            << "DspParameters" << dsp([](DspParameters& d) { d.xoverFilters[3].frequency = 20000; })
            << at(D, 780, hex("204E0000"));
        // Four crossovers end at 784, where output channel 0 and its level begin; -10.0f is
        // 0xC1200000.
        QTest::newRow("dsp output 1 level")
            << "DspParameters" << dsp([](DspParameters& d) { d.outputChannels[0].level = -10.0f; })
            << at(D, 784, hex("000020C1"));
        // Output channels are 32 bytes, so channel 2 starts at 816, with phase at +8.
        QTest::newRow("dsp output 2 phase")
            << "DspParameters" << dsp([](DspParameters& d) { d.outputChannels[1].phase = 1; })
            << at(D, 824, hex("01000000"));
        // Output bands are 20 bytes from 848, so band 19 starts at 1228, with qFactor at +16.
        QTest::newRow("dsp output EQ 2 band 9 q")
            << "DspParameters" << dsp([](DspParameters& d) { d.outputEqBands[19].qFactor = 0.5f; })
            << at(D, 1244, hex("0000003F"));
        // Output bands end at 1248, so output delay 1 starts at 1256, and delayType is its first
        // field.
        QTest::newRow("dsp output EQ 2 delay type")
            << "DspParameters" << dsp([](DspParameters& d) { d.outputDelays[1].delayType = 3; })
            << at(D, 1256, hex("03000000"));
        // Two output delays end at 1264, where output compressor 0 and its first field start.
        QTest::newRow("dsp output 1 compressor threshold")
            << "DspParameters" << dsp([](DspParameters& d) { d.outputCompressors[0].treshold = -10.0f; })
            << at(D, 1264, hex("000020C1"));
        // Peak limiters are 20 bytes from 1312, so limiter 1 starts at 1332, with dBu at +12 and
        // release at +16, ending the record at 1352. 3.25f is 0x40500000.
        QTest::newRow("dsp output 2 limiter dBu")
            << "DspParameters" << dsp([](DspParameters& d) { d.peakLimiters[1].dBu = 3.25f; })
            << at(D, 1344, hex("00005040"));
        QTest::newRow("dsp output 2 limiter release")
            << "DspParameters" << dsp([](DspParameters& d) { d.peakLimiters[1].releaseTime = 9; })
            << at(D, 1348, hex("09000000"));

        {
            DevicePresetAttributes p;
            // Access starts at 24, after the 4-byte mask and the 20-byte info, and admin rights
            // lie 40 bytes into it. 0x0102 is written as 02 01 00 00.
            p.access.adminAccessRights = 0x0102;
            QTest::newRow("preset admin rights")
                << "DevicePresetAttributes" << toBytes(p) << at(1428, 64, hex("02010000"));
        }
        {
            DevicePresetAttributes p;
            // The developer password lies 16 bytes into the access block: 24 + 16 = 40.
            TextField::assign(p.access.developerPassword, "pw");
            QTest::newRow("preset developer password")
                << "DevicePresetAttributes" << toBytes(p) << at(1428, 40, QByteArray("pw"));
        }
        {
            DevicePresetAttributes p;
            // No seal() is called, so the masks and checksum stay zero in the expected bytes.
            // Release lands at 72 + 1348 = 1420, and reserved[1] is byte 1425.
            p.dsp.peakLimiters[1].releaseTime = 9;
            p.reserved[1] = 0x55;
            QTest::newRow("preset dsp and reserved")
                << "DevicePresetAttributes" << toBytes(p) << at(1428, 72 + 1348, hex("09000000 0055"));
        }
        {
            DeviceHardwareConfig h;
            // The hardware config opens with the 16-byte device name; modes follow at 16 and the
            // system config at 88.
            TextField::assign(h.deviceName, "Amp");
            QTest::newRow("hardware name")
                << "DeviceHardwareConfig" << toBytes(h) << at(136, 0, QByteArray("Amp"));
        }
        {
            DeviceHardwareConfig h;
            // currentModeType lies 8 bytes into the modes block: 16 + 8 = 24.
            h.modes.currentModeType = 2;
            QTest::newRow("hardware mode")
                << "DeviceHardwareConfig" << toBytes(h) << at(136, 24, hex("02000000"));
        }
        {
            DeviceHardwareConfig h;
            // The developer password lies 56 bytes into the modes block: 16 + 56 = 72.
            TextField::assign(h.modes.developer.password, "dev");
            QTest::newRow("hardware developer password")
                << "DeviceHardwareConfig" << toBytes(h) << at(136, 72, QByteArray("dev"));
        }
        {
            DeviceHardwareConfig h;
            // AutoPowerDown lies 28 bytes into the system config at 88, and admin rights (below)
            // lie 40 bytes in, at 128.
            h.systemConfig.params[DeviceSystemConfig::AutoPowerDown] = 1;
            QTest::newRow("hardware auto power down")
                << "DeviceHardwareConfig" << toBytes(h) << at(136, 116, hex("01000000"));
        }
        {
            DeviceHardwareConfig h;
            h.systemConfig.accessRights[DeviceSystemConfig::AdminRights] = 0x7FF;
            QTest::newRow("hardware admin rights")
                << "DeviceHardwareConfig" << toBytes(h) << at(136, 128, hex("FF070000"));
        }
        {
            DeviceVersions v;
            TextField::assign(v.dspVersion, "2.1");
            QTest::newRow("versions DSP") << "DeviceVersions" << toBytes(v) << at(48, 32, QByteArray("2.1"));
        }
        {
            NetworkConfigData n;
            TextField::assign(n.subnetMask, "255.0.0.0");
            QTest::newRow("network mask")
                << "NetworkConfigData" << toBytes(n) << at(88, 24, QByteArray("255.0.0.0"));
        }
        {
            MeterLevels m;
            // Levels are consecutive 4-byte floats, so level 11 fills the last four bytes from 44;
            // -80.0f is 0xC2A00000.
            m.levels[11] = -80.0f;
            QTest::newRow("meter r11") << "MeterLevels" << toBytes(m) << at(48, 44, hex("0000A0C2"));
        }
        {
            // The request holds headerWord0, then 32 zero bytes, headerWord1 at 36, headerWord2 at
            // 40, and four zero bytes to reach 48.
            FirmwareUpgradeRequest r;
            r.headerWord0 = 0x11223344;
            r.headerWord1 = 2;
            r.headerWord2 = 3;
            QTest::newRow("firmware request")
                << "FirmwareUpgradeRequest" << toBytes(r)
                << hex("44332211 0000000000000000000000000000000000000000000000000000000000000000"
                       "02000000 03000000 00000000");
        }
        {
            // The header is a 32-bit word followed by two 16-bit fields. Length 1024 is 0x0400,
            // written 00 04, and index 258 is 0x0102, written 02 01.
            FirmwarePacketHeader h;
            h.headerWord0 = 0x11223344;
            h.length = 1024;
            h.index = 258;
            QTest::newRow("firmware packet header")
                << "FirmwarePacketHeader" << toBytes(h) << hex("44332211 0004 0201");
        }
        {
            // port, deviceType and mode fill the last eight bytes from 64. 50168 is 0xC3F8,
            // written F8 C3, and -1 fills four bytes with FF.
            DeviceAnnouncement a;
            a.port = 50168;
            a.deviceType = 2;
            a.mode = -1;
            QTest::newRow("announcement numbers")
                << "DeviceAnnouncement" << toBytes(a) << at(72, 64, hex("F8C3 0200 FFFFFFFF"));
        }
    }
    void fieldOffsets()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, expected);
        // Comparing hex strings makes a failing row print readable bytes.
        QCOMPARE(written.toHex(), expected.toHex());
        // Reading the expected bytes and writing them again must give them back, so the reader
        // uses the same offsets as the writer.
        QCOMPARE(kindOf(record).roundTrip(expected).toHex(), expected.toHex());
    }

    void presetRecordReadFromHandWrittenBytes()
    {
        DevicePresetAttributes record;
        QVERIFY(fromBytes(presetRecordBytes(), record));
        QCOMPARE(record.beginMask, 0x9000100Au);
        QCOMPARE(TextField::latin1(record.info.name), QStringLiteral("AB"));
        QCOMPARE(record.info.index, 5);
        QCOMPARE(record.dsp.operatingMode, 1);
        QCOMPARE(record.checksum, quint8(0x89));
        QCOMPARE(record.endMask, quint8(0x6A));
        // Starts at -1, so a call that never writes the sum fails the compare.
        int sum = -1;
        QCOMPARE(checkPresetRecord(record, &sum), PresetRecordCheck::Ok);
        QCOMPARE(sum, 0x89);
    }

    void presetRecordSealed()
    {
        DevicePresetAttributes record;
        TextField::assign(record.info.name, "AB");
        record.info.index = 5;
        record.dsp.operatingMode = 1;
        // seal() fills in both masks and the checksum; the result must match the hand-written
        // bytes exactly, zero reserved bytes included.
        record.seal();
        QCOMPARE(toBytes(record).toHex(), presetRecordBytes().toHex());
    }

    void presetRecordChecks_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("sum");
        const int ok = int(PresetRecordCheck::Ok);
        const int masks = int(PresetRecordCheck::BadMasks);
        const int checksum = int(PresetRecordCheck::BadChecksum);
        // offset -1 leaves the bytes as built. The sum covers bytes 4 to 1423, kept to 8 bits.
        // Setting byte 4 from 0x41 to 0x42 gives 0x8A, and setting byte 1423 to 0xFF gives 0x89 +
        // 0xFF = 0x188, kept as 0x88.
        QTest::newRow("unchanged") << -1 << 0 << ok << 0x89;
        QTest::newRow("first covered byte") << 4 << 0x42 << checksum << 0x8A;
        QTest::newRow("a parameter byte") << 700 << 1 << checksum << 0x8A;
        QTest::newRow("last covered byte") << 1423 << 0xFF << checksum << 0x88;
        QTest::newRow("reserved byte 1424 not covered") << 1424 << 7 << ok << 0x89;
        QTest::newRow("reserved byte 1425 not covered") << 1425 << 7 << ok << 0x89;
        // The stored checksum is compared, not summed, so the computed sum stays 0x89 while the
        // check fails.
        QTest::newRow("checksum off by one") << 1426 << 0x8A << checksum << 0x89;
        // With a bad mask the reported sum is 0.
        QTest::newRow("end mask 0x6B") << 1427 << 0x6B << masks << 0;
        // Byte 3 is the top byte of the begin mask, changed from 0x90 to 0x91.
        QTest::newRow("begin mask") << 3 << 0x91 << masks << 0;
    }
    void presetRecordChecks()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(int, check);
        QFETCH(int, sum);
        QByteArray bytes = presetRecordBytes();
        if (offset >= 0)
            bytes[offset] = char(value);
        DevicePresetAttributes record;
        QVERIFY(fromBytes(bytes, record));
        int computed = -1;
        QCOMPARE(int(checkPresetRecord(record, &computed)), check);
        QCOMPARE(computed, sum);
    }

    void zeroPresetRecordWithMasksPasses()
    {
        QByteArray bytes(1428, '\0');
        bytes.replace(0, 4, hex("0A100090"));
        bytes[1427] = char(0x6A);
        DevicePresetAttributes record;
        QVERIFY(fromBytes(bytes, record));
        // With every covered byte zero, the sum is 0 and matches the zero checksum, so the masks
        // alone make a valid record.
        QCOMPARE(checkPresetRecord(record), PresetRecordCheck::Ok);
    }

    void shortInputReadsZeroFilled()
    {
        DeviceHardwareConfig config;
        std::memset(static_cast<void*>(&config), 0x5A, sizeof config); // stale contents must not survive
        QTest::ignoreMessage(QtDebugMsg,
                             "WireRecords::fromBytes(): DeviceHardwareConfig has 22 of 136 bytes, "
                             "the rest reads as zero");
        // 22 bytes: the 16-byte name, reserved0 = 1, and only two bytes of reserved1. Those read
        // as 02 00 00 00 = 2, and fromBytes returns false for the short input.
        QVERIFY(!fromBytes(QByteArray("Amp\0\0\0\0\0\0\0\0\0\0\0\0\0", 16) + hex("01000000 0200"), config));
        QCOMPARE(TextField::latin1(config.deviceName), QStringLiteral("Amp"));
        QCOMPARE(config.modes.reserved0, 1);
        QCOMPARE(config.modes.reserved1, 2);
        // Every field past byte 22 must read as zero, not the 0x5A fill.
        QCOMPARE(config.modes.currentModeType, 0);
        QCOMPARE(TextField::bytes(config.modes.developer.password), QByteArray());
        QCOMPARE(config.systemConfig.accessRights[3], 0);

        DevicePresetAttributes preset;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("DevicePresetAttributes has 0 of 1428"));
        QVERIFY(!fromBytes(QByteArray(), preset));
        // Empty input reads as an all-zero record, with no masks or checksum filled in.
        QCOMPARE(toBytes(preset), QByteArray(1428, '\0'));
    }

    void shortStreamReadsZeroFilled()
    {
        // Three bytes against a 20-byte PresetInfo: the name gets "Nam" followed by zeros, and the
        // index reads past the end.
        QDataStream in(QByteArray("Nam"));
        setWireFormat(in);
        PresetInfo info;
        // The 'x' fill shows that unread name bytes are zeroed rather than kept.
        std::memset(info.name, 'x', sizeof info.name);
        info.index = 99;
        in >> info;
        QCOMPARE(TextField::bytes(info.name), QByteArray("Nam"));
        QCOMPARE(info.index, 0);
        QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    }

    void textFields_data()
    {
        // Each field is 16 bytes. The text ends at the first zero byte, or at 16 bytes if there is
        // none, and bytes are read as Latin-1, so 0xE9 becomes é.
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray(16, '\0') << QString();
        QTest::newRow("short") << QByteArray("Main\0\0\0\0\0\0\0\0\0\0\0\0", 16) << "Main";
        QTest::newRow("stops at the first zero") << QByteArray("Ab\0cd\0\0\0\0\0\0\0\0\0\0\0", 16) << "Ab";
        QTest::newRow("16 bytes, no zero") << QByteArray("ABCDEFGHIJKLMNOP") << "ABCDEFGHIJKLMNOP";
        QTest::newRow("Latin-1") << QByteArray("Caf\xE9\0\0\0\0\0\0\0\0\0\0\0\0", 16)
                                 << QString::fromUtf8("Café");
    }
    void textFields()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        // A name field followed by more text: the reader never runs on into it.
        PresetInfo info;
        // The index reads as 10 only if the name took exactly 16 bytes.
        QVERIFY(fromBytes(field + hex("0A000000"), info));
        QCOMPARE(TextField::latin1(info.name), text);
        QCOMPARE(info.index, 10);
    }

    void textFieldAssign_data()
    {
        // assign zero-pads short text, writes exactly 16 bytes with no terminator, and cuts longer
        // text at 16.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("padded") << QByteArray("Hi") << QByteArray("Hi\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
        QTest::newRow("exactly 16") << QByteArray("0123456789ABCDEF") << QByteArray("0123456789ABCDEF");
        QTest::newRow("cut at 16") << QByteArray("0123456789ABCDEFGH") << QByteArray("0123456789ABCDEF");
    }
    void textFieldAssign()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, field);
        PresetName name;
        // The 'x' fill means the padding has to be written, not left behind.
        std::memset(name.name, 'x', sizeof name.name);
        TextField::assign(name.name, text);
        QCOMPARE(toBytes(name), field);
    }

    void hardwareConfigFollowsStreamByteOrder()
    {
        DeviceHardwareConfig config;
        config.modes.currentModeType = 1;
        // IsPowerOff lies 8 bytes into the system config: 88 + 8 = 96.
        config.systemConfig.params[DeviceSystemConfig::IsPowerOff] = 0x0203;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly); // default: big-endian
        out << config;
        // Big-endian: mode 1 at 24 is written 00 00 00 01, and 0x0203 at 96 is written 00 00 02
        // 03.
        QCOMPARE(bytes.toHex(), at(136, 24, hex("00000001")).replace(96, 4, hex("00000203")).toHex());

        DeviceHardwareConfig back;
        // The stream is again at its default big-endian order, so reading matches the writing.
        QDataStream in(bytes);
        in >> back;
        QCOMPARE(back.modes.currentModeType, 1);
        QCOMPARE(back.systemConfig.params[DeviceSystemConfig::IsPowerOff], 0x0203);
    }

    void deviceInitData_data()
    {
        // tail follows the fixed 1676-byte body. deviceId is the tail up to its first zero byte,
        // all of it if it has no zero, and empty when the tail is empty or starts with zero.
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QByteArray>("deviceId");
        QTest::newRow("id with zero") << QByteArray("ZOR-123\0junk", 12) << QByteArray("ZOR-123");
        QTest::newRow("id to the end") << QByteArray("ZOR-9") << QByteArray("ZOR-9");
        QTest::newRow("no id") << QByteArray() << QByteArray();
        QTest::newRow("zero first") << QByteArray("\0ZOR", 4) << QByteArray();
    }
    void deviceInitData()
    {
        QFETCH(QByteArray, tail);
        QFETCH(QByteArray, deviceId);
        // Layout: preset info at 0, preset access at 20, modes at 68, network at 140, DSP at 228,
        // system config at 1580, versions at 1628, ending at 1676.
        QByteArray body(1676, '\0');
        body.replace(16, 4, hex("07000000"));      // preset location
        body.replace(20 + 36, 4, hex("FF000000")); // preset user rights
        body.replace(68 + 8, 4, hex("02000000"));  // current user mode
        body.replace(68 + 32 + 4, 3, "adm");       // admin mode password
        body.replace(140, 4, hex("01000000"));     // addresses obtained automatically
        body.replace(140 + 8, 9, "127.0.0.1");
        body.replace(228, 4, hex("01000000"));           // operating mode
        body.replace(228 + 1348, 4, hex("05000000"));    // output 2 limiter release
        body.replace(1580 + 4, 4, hex("01000000"));      // locked
        body.replace(1580 + 40, 4, hex("03000000"));     // admin rights
        body.replace(1628 + 16, 5, "1.2.3");             // MCU version
        body.replace(1628 + 32, 16, "DSP-VERSION-1234"); // DSP version, full field
        body.append(tail);

        DeviceInitData data;
        QVERIFY(fromBytes(body, data));
        QCOMPARE(data.presetInfo.index, 7);
        QCOMPARE(data.presetAccess.userAccessRights, 0xFFu);
        QCOMPARE(data.modes.currentModeType, 2);
        QCOMPARE(TextField::bytes(data.modes.admin.password), QByteArray("adm"));
        QCOMPARE(data.network.dhcp, 1);
        QCOMPARE(TextField::latin1(data.network.ipAddress), QStringLiteral("127.0.0.1"));
        QCOMPARE(data.dsp.operatingMode, 1);
        QCOMPARE(data.dsp.peakLimiters[1].releaseTime, 5);
        QCOMPARE(data.systemConfig.params[DeviceSystemConfig::LockUnit], 1);
        QCOMPARE(data.systemConfig.accessRights[DeviceSystemConfig::AdminRights], 3);
        QCOMPARE(TextField::latin1(data.versions.mcuVersion), QStringLiteral("1.2.3"));
        // The DSP version fills its 16 bytes with no zero, so the reader must stop at the field
        // end and not run into the tail.
        QCOMPARE(TextField::latin1(data.versions.dspVersion), QStringLiteral("DSP-VERSION-1234"));
        QCOMPARE(data.deviceId, deviceId);
    }

    void shortDeviceInitData()
    {
        DeviceInitData data;
        // A stale id must be cleared by a short read.
        data.deviceId = "stale";
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("DeviceInitData has 100 of 1676"));
        QByteArray body(100, '\0');
        // currentModeType at 68 + 8 lies within the 100 bytes received; the DSP block at 228 does
        // not.
        body.replace(68 + 8, 4, hex("01000000"));
        QVERIFY(!fromBytes(body, data));
        QCOMPARE(data.modes.currentModeType, 1);
        QCOMPARE(data.dsp.operatingMode, 0);
        QCOMPARE(data.deviceId, QByteArray());
    }

    void shortUidReadsZeroFilled()
    {
        Uid uid(1, 2, 3, 4);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Uid has 2 of 4 bytes"));
        QVERIFY(!fromBytes(hex("0801"), uid));
        // The missing index and param bytes read as zero, replacing 3 and 4.
        QCOMPARE(uid, Uid(8, 1, 0, 0));
        // Only the low byte of index 300, 0x2C, is written.
        QCOMPARE(toBytes(Uid(8, 1, 300, 2)), hex("08012C02"));
    }

    void meterLevels()
    {
        MeterLevels meters;
        // Twelve floats make 48 bytes; the two FF bytes after them are ignored, and the read still
        // succeeds.
        QVERIFY(fromBytes(hex("0000A0C2 0000C03F") + QByteArray(36, '\0') + hex("000020C1 FFFF"), meters));
        QCOMPARE(meters.levels[0], -80.0f);
        QCOMPARE(meters.levels[1], 1.5f);
        QCOMPARE(meters.levels[11], -10.0f);
    }

    void firmwarePacket()
    {
        FirmwarePacket packet;
        packet.header.headerWord0 = 0x11223344;
        packet.header.length = 3;
        packet.header.index = 1;
        packet.data = "ABC";
        // Header word low byte first, length 3 as 03 00, index 1 as 01 00, then the data bytes.
        const QByteArray wire = hex("44332211 0300 0100 414243");
        QCOMPARE(toBytes(packet).toHex(), wire.toHex());

        FirmwarePacket back;
        QVERIFY(fromBytes(wire, back));
        QCOMPARE(back.header.headerWord0, 0x11223344);
        QCOMPARE(back.header.length, quint16(3));
        QCOMPARE(back.header.index, quint16(1));
        QCOMPARE(back.data, QByteArray("ABC"));
    }

    void firmwareFileHeader()
    {
        FirmwareFileHeader header;
        // Three 32-bit words; the two extra bytes are ignored.
        QVERIFY(fromBytes(hex("01000000 02000000 03000000 FFFF"), header));
        QCOMPARE(header.headerWord0, 1);
        QCOMPARE(header.headerWord1, 2);
        QCOMPARE(header.headerWord2, 3);

        // A stream that runs out leaves the missing words zero.
        QDataStream in(hex("05000000"));
        setWireFormat(in);
        FirmwareFileHeader partial;
        // Set to 9, so reading zero afterwards shows the missing word was cleared.
        partial.headerWord2 = 9;
        in >> partial;
        QCOMPARE(partial.headerWord0, 5);
        QCOMPARE(partial.headerWord1, 0);
        QCOMPARE(partial.headerWord2, 0);
    }
};

ZOR_TEST_MAIN(TestWireRecords)
#include "tst_wirerecords.moc"
