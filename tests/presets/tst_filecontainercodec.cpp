/*
 * Checks the container codec against byte sequences written out by hand. It covers building and
 * parsing the 20-byte header (magic, version, kind, model and length as little-endian 32-bit
 * fields), the payload and the trailing byte-sum checksum, the enciphered payload form that starts
 * 03 04, and reading and writing through files and devices. Written files go to a temporary
 * folder. Open and write failures are expected to show a modal box, which a polling helper closes
 * and records so the tests run unattended. The codec is one shared instance, so the key test
 * checks only how the configured key is parsed, since the instance keeps the key it was made with.
 */
#include "TestHelpers.h"
#include "TestMain.h"
#include "presets/files/ByteCipher.h"
#include "presets/files/FileContainerCodec.h"

#include <QBuffer>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using zortest::withContainerChecksum;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so a typo in a constant shortens
// the data silently instead of failing.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Container bytes written out by hand: magic 5a4f5200, version 00000001,
// kind, model, length, payload, checksum (sum of all bytes before it).
const QByteArray Plain26 = hex("5a4f5200000000010200000003000000020000006869d4000000");
// Holds only a header with no payload. Its last field is read both as the length and as the
// checksum, so the length of 2 points past the end.
const QByteArray HeaderOnly20 = hex("5a4f520000000001030000000300000002000000");
// Kind 1, model 3, payload "ZOR container" enciphered with the built-in key
// (random byte 0x9e, SHA-1 prefix).
const QByteArray Enciphered60 =
    hex("5a4f520000000001010000000300000024000000030447e5b37a307c094000b04aa549c6797b4847"
        "489f4982d9728b87196219e99403bfa22e000000");
// The same payload under another key, and an enciphered empty plain text.
const QByteArray OtherKeyPayload =
    hex("030471717d280a92d0611705a5d65209817b7ed386cd736c00539c32f61102266c038936");
// This text is 23 bytes, the same amount by which every enciphered payload here exceeds its plain
// text, for example 36 bytes for the 13-byte text inside Enciphered60.
const QByteArray EncipheredEmpty = hex("0304c87db503e22d52e03469cd678783f7165f9fb6a4a2");

// Puts the magic and version 1 in front of the hex of the kind, model and length fields. Callers
// append the payload and pass the result through withContainerChecksum.
QByteArray header(const char* kindModelLength)
{
    return hex("5a4f520000000001") + hex(kindModelLength);
}

// Closes the next modal box and remembers its title and text.
class ModalBoxCloser : public QObject
{
public:
    QString title;
    QString text;
    // Set by the first modal widget found; later boxes are ignored, so the title and text always
    // belong to the first one.
    bool seen = false;

    // Starts polling every 10 ms as soon as it is constructed, so it must exist before the call
    // that may show a box. A modal box blocks in its own event loop, where this timer still fires
    // and closes it, so the blocked call returns.
    ModalBoxCloser()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalBoxCloser::poll);
        m_timer.start();
    }

private:
    // Text is read only from a QMessageBox; any other modal widget is closed with just its window
    // title recorded.
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen)
            return;
        seen = true;
        title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
        modal->close();
    }

    // Kept as a member so polling stops when the closer goes out of scope at the end of each test.
    QTimer m_timer;
};

// A device whose writes always fail.
class BrokenDevice : public QIODevice
{
protected:
    // Both overrides return -1, so open() succeeds but every read or write through the device
    // reports an error.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

class TestFileContainerCodec : public QObject
{
    Q_OBJECT
private:
    // The codec is a process-wide instance, so anything it holds, such as its key, is shared by
    // every test in this class.
    FileContainerCodec* codec() { return FileContainerCodec::instance(); }
    // Holds every file the tests write; the folder and its contents are removed when the test
    // object is destroyed.
    QTemporaryDir m_dir;

private slots:
    void singleInstance() { QCOMPARE(FileContainerCodec::instance(), FileContainerCodec::instance()); }

    // byteSumSigned adds bytes as signed 8-bit values and wraps. For example, ff 02 gives -1 + 2 =
    // 1, and 7f 01 gives 128, which wraps to -128. A length of zero or below adds nothing.
    void byteSum_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("sum");
        QTest::newRow("nothing") << QByteArray() << 0 << 0;
        QTest::newRow("negative length") << hex("01") << -1 << 0;
        QTest::newRow("wraps") << hex("ff02") << 2 << 1;
        QTest::newRow("prefix only") << hex("7f0180") << 2 << int(qint8(0x80));
        // The first 16 bytes of HeaderOnly20 add up to 258, which wraps to 2, the same value its
        // last field carries as checksum.
        QTest::newRow("header") << HeaderOnly20 << 16 << 2;
    }
    void byteSum()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QFETCH(int, sum);
        QCOMPARE(int(byteSumSigned(bytes.constData(), length)), sum);
    }

    // The checksum keeps only the low byte of the sum. Plain26 sums to 0x1d4 and stores d4. An
    // empty payload is written with length 0. A null QByteArray is written with length ffffffff;
    // with kind and model 1 its bytes sum to 0x4fa, so it stores fa.
    void buildContainer_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain payload") << QByteArray("hi") << 2 << 3 << Plain26;
        QTest::newRow("empty payload")
            << QByteArray("") << 3 << 3 << hex("5a4f52000000000103000000030000000000000002000000");
        QTest::newRow("null payload")
            << QByteArray() << 1 << 1 << hex("5a4f5200000000010100000001000000fffffffffa000000");
    }
    void buildContainer()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, kind);
        QFETCH(int, model);
        QFETCH(QByteArray, bytes);
        QCOMPARE(codec()->buildContainer(payload, kind, model).toHex(), bytes.toHex());
    }

    // Version is read little-endian as a signed int, so 00000001 comes back as 0x01000000, and the
    // "any version" row expects an arbitrary value to be accepted. A length past the end, or
    // ffffffff, yields a valid container with an empty payload, and bytes after the payload do not
    // make it invalid.
    void parseValid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("payload");

        QTest::newRow("26 bytes, plain payload") << Plain26 << 0x01000000 << 2 << 3 << QByteArray("hi");
        // The checksum field doubles as the length field (2): past the end.
        QTest::newRow("20 bytes, header only") << HeaderOnly20 << 0x01000000 << 3 << 3 << QByteArray();
        QTest::newRow("enciphered payload")
            << Enciphered60 << 0x01000000 << 1 << 3 << QByteArray("ZOR container");
        QTest::newRow("any version") << withContainerChecksum(
                                            hex("5a4f5200efbeadde0100000002000000020000006869"))
                                     << -0x21524111 << 1 << 2 << QByteArray("hi");
        QTest::newRow("bytes after the payload")
            << withContainerChecksum(header("020000000300000002000000") + "hi??") << 0x01000000 << 2 << 3
            << QByteArray("hi");
        QTest::newRow("length past the end")
            << withContainerChecksum(header("020000000300000007000000") + "hi") << 0x01000000 << 2 << 3
            << QByteArray();
        QTest::newRow("length 0xfffffff0") << withContainerChecksum(header("0200000003000000f0ffffff") + "hi")
                                           << 0x01000000 << 2 << 3 << QByteArray();
        QTest::newRow("null payload") << withContainerChecksum(header("0200000003000000ffffffff"))
                                      << 0x01000000 << 2 << 3 << QByteArray();
        // The payload may reach into the checksum field (first byte d5).
        QTest::newRow("payload over the checksum")
            << withContainerChecksum(header("020000000300000003000000") + "hi") << 0x01000000 << 2 << 3
            << hex("6869d5");
        // Plain data that happens to look like a ciphertext without integrity
        // bits is deciphered: 03 00 aa bb gives bb ^ key[1] ^ aa.
        QTest::newRow("plain payload 03 00 deciphers")
            << withContainerChecksum(header("020000000300000004000000") + hex("0300aabb")) << 0x01000000 << 2
            << 3 << hex("7e");
        // An enciphered text that deciphers to nothing, and a text enciphered under another key,
        // are both expected back exactly as stored rather than as an error.
        QTest::newRow("enciphered empty text stays as stored")
            << withContainerChecksum(header("010000000300000017000000") + EncipheredEmpty) << 0x01000000 << 1
            << 3 << EncipheredEmpty;
        QTest::newRow("other key stays as stored")
            << withContainerChecksum(header("010000000300000024000000") + OtherKeyPayload) << 0x01000000 << 1
            << 3 << OtherKeyPayload;
    }
    // Payloads are compared as hex so that a mismatch prints readable bytes.
    void parseValid()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, version);
        QFETCH(int, kind);
        QFETCH(int, model);
        QFETCH(QByteArray, payload);
        const FileContainerContent content = codec()->parseContainer(bytes);
        QVERIFY(content.valid);
        QCOMPARE(content.version, version);
        QCOMPARE(content.kind, kind);
        QCOMPARE(content.model, model);
        QCOMPARE(content.payload.toHex(), payload.toHex());
    }

    // Each row breaks one rule: fewer than 20 bytes, a magic that differs in one byte or only by
    // letter case, a checksum one too high, a checksum whose low byte matches but whose value
    // exceeds 255, a changed payload byte, or the last byte cut off.
    void parseInvalid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("19 bytes") << HeaderOnly20.left(19);
        QTest::newRow("wrong magic") << withContainerChecksum(
            hex("5a4f5201000000010200000003000000020000006869"));
        QTest::newRow("lower-case magic")
            << withContainerChecksum(hex("7a6f7200000000010200000003000000020000006869"));
        QByteArray checksumOff = Plain26;
        // Offset 22 is the checksum's low byte, right after the 20-byte header and the two payload
        // bytes.
        checksumOff[22] = char(0xd5);
        QTest::newRow("checksum off by one") << checksumOff;
        QByteArray checksumHigh = Plain26;
        checksumHigh[23] = 0x01; // 0x1d4: low byte right, value outside 0..255
        QTest::newRow("checksum above 255") << checksumHigh;
        QByteArray payloadChanged = Plain26;
        // Offset 21 is the second payload byte, so the stored checksum no longer matches the sum.
        payloadChanged[21] = 'j';
        QTest::newRow("payload byte changed") << payloadChanged;
        QTest::newRow("one byte cut off") << Plain26.left(25);
    }
    // A refused container must come back with every field zero and no payload, not partly filled
    // from the bytes that were read.
    void parseInvalid()
    {
        QFETCH(QByteArray, bytes);
        const FileContainerContent content = codec()->parseContainer(bytes);
        QVERIFY(!content.valid);
        QCOMPARE(content.version, 0);
        QCOMPARE(content.kind, 0);
        QCOMPARE(content.model, 0);
        QVERIFY(content.payload.isEmpty());
    }

    // PRESET_FILE is kind 1, as readsHandWrittenFile shows. The 300000-byte row exercises a large
    // payload, and the four zero bytes exercise a payload that is not empty but has no content.
    void encryptedFileRoundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("preset") << int(PRESET_FILE) << 3 << QByteArray("preset bytes");
        QTest::newRow("factory for ZOR-ONE") << int(FACTORY_FILE) << 1 << QByteArray(300000, '\x5a');
        QTest::newRow("groups, nothing in it") << int(GROUP_FILE) << 3 << QByteArray(4, '\0');
    }
    void encryptedFileRoundTrip()
    {
        QFETCH(int, kind);
        QFETCH(int, model);
        QFETCH(QByteArray, payload);
        // The file name is built from the kind so that each row writes its own file.
        const QString path = m_dir.filePath(QStringLiteral("file%1").arg(kind));
        QVERIFY(codec()->writeEncryptedFile(path, payload, kind, model));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Header, then 03 04 and the enciphered block (23 bytes longer than the payload).
        const int length = payload.size() + 23;
        // The 24 extra bytes are the 20-byte header plus the 4-byte checksum. For "preset bytes"
        // (12 bytes) the length field is 35 and the file is 59 bytes.
        QCOMPARE(bytes.size(), 24 + length);
        QByteArray head = hex("5a4f520000000001");
        // Rebuilds kind, model and length little-endian, low byte first, to compare against the
        // file's header.
        for (quint32 v : {quint32(kind), quint32(model), quint32(length)}) {
            for (int shift = 0; shift < 32; shift += 8)
                head += char((v >> shift) & 0xFF);
        }
        QCOMPARE(bytes.left(20).toHex(), head.toHex());
        // An enciphered payload written by the codec begins with 03 04.
        QCOMPARE(bytes.mid(20, 2), hex("0304"));

        // readFile deciphers the payload, so the plain bytes must come back unchanged.
        const FileContainerContent content = codec()->readFile(path);
        QVERIFY(content.valid);
        QCOMPARE(content.kind, kind);
        QCOMPARE(content.model, model);
        QCOMPARE(content.version, 0x01000000);
        QCOMPARE(content.payload, payload);
    }

    // The second write is shorter, so the file must be truncated: none of the 1000 'x' bytes may
    // remain after the 26 new ones.
    void writeReplacesWholeFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("replaced"));
        QVERIFY(codec()->writeFile(path, QByteArray(1000, 'x')));
        QVERIFY(codec()->writeFile(path, Plain26));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Plain26);
    }

    // An empty path fails without showing a box. A path under folders that do not exist, and a
    // path naming a folder, both fail to open and show "Unable to open file".
    void writeFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty path, no box") << QString() << QString();
        QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("missing/sub/file.zorpreset"))
                                        << QStringLiteral("Unable to open file");
        QTest::newRow("path is a folder") << m_dir.path() << QStringLiteral("Unable to open file");
    }
    void writeFailures()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        // Created before the call so that its timer is already running when a box appears.
        ModalBoxCloser closer;
        QVERIFY(!codec()->writeEncryptedFile(path, QByteArray("data"), PRESET_FILE, 3));
        // Lets the closer's timer run before its fields are checked.
        QCoreApplication::processEvents();
        QCOMPARE(closer.seen, !title.isEmpty());
        QCOMPARE(closer.title, title);
        if (!title.isEmpty())
            QVERIFY(!closer.text.isEmpty());
        // A failed write must not create the missing folder.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));
    }

#ifdef Q_OS_UNIX
    // A file-size limit makes the write itself fail, also for root.
    void failedWriteKeepsOldFile()
    {
        // Writes a known 26-byte container first, so the test can check that it survives the
        // failed write.
        const QString path = m_dir.filePath(QStringLiteral("kept"));
        QVERIFY(codec()->writeFile(path, Plain26));

        struct rlimit old;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        // 4096 bytes is far below the 64 KiB written next, so that write exceeds the limit.
        small.rlim_cur = 4096;
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring the
        // signal makes the write fail with an error instead.
        const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        ModalBoxCloser closer;
        const bool written = codec()->writeFile(path, QByteArray(64 * 1024, 'x'));
        // The limit and the handler are restored before any check, so a failing check cannot leave
        // the process limited.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previousHandler);
        QCoreApplication::processEvents();

        QVERIFY(!written);
        QVERIFY(closer.seen);
        QCOMPARE(closer.title, QStringLiteral("Unable to write file"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Plain26);
        // Hidden files are listed too, so a left-over temporary file next to "kept" would show up
        // and fail the comparison.
        QCOMPARE(QDir(m_dir.path()).entryList(QStringList{"kept*"}, QDir::Files | QDir::Hidden),
                 QStringList{"kept"});
    }
#endif

    void writeContainer()
    {
        // A QBuffer keeps the written bytes in memory, where they can still be parsed after
        // writeContainer has closed the device.
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(codec()->writeContainer(&buffer, QByteArray("factory"), FACTORY_FILE, 2));
        QVERIFY(!buffer.isOpen());
        const FileContainerContent content = codec()->parseContainer(buffer.data());
        QVERIFY(content.valid);
        QCOMPARE(content.kind, int(FACTORY_FILE));
        QCOMPARE(content.model, 2);
        QCOMPARE(content.payload, QByteArray("factory"));
        QCOMPARE(buffer.data().mid(20, 2), hex("0304"));
    }

    void writeContainerCommitsSaveFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("saved.factory"));
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Passing a QSaveFile is expected to commit it: the file exists and reads back without the
        // test calling commit().
        QVERIFY(codec()->writeContainer(&file, QByteArray("factory"), FACTORY_FILE, 3));
        const FileContainerContent content = codec()->readFile(path);
        QVERIFY(content.valid);
        QCOMPARE(content.payload, QByteArray("factory"));
    }

    void writeContainerReportsFailure()
    {
        BrokenDevice device;
        QVERIFY(device.open(QIODevice::WriteOnly));
        // writeContainer must close the device even when the write fails, and it returns false for
        // a null device.
        QVERIFY(!codec()->writeContainer(&device, QByteArray("factory"), FACTORY_FILE, 3));
        QVERIFY(!device.isOpen());
        QVERIFY(!codec()->writeContainer(nullptr, QByteArray("factory"), FACTORY_FILE, 3));
    }

    void readFailures_data()
    {
        QTest::addColumn<QString>("path");
        // A missing path, a missing file and a folder all give an invalid result with an empty
        // payload.
        QTest::newRow("empty path") << QString();
        QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("none.zorpreset"));
        QTest::newRow("folder") << m_dir.path();
    }
    void readFailures()
    {
        QFETCH(QString, path);
        const FileContainerContent content = codec()->readFile(path);
        QVERIFY(!content.valid);
        QVERIFY(content.payload.isEmpty());
    }

    // Writes Enciphered60 straight to disk, checking readFile against bytes the codec did not
    // produce itself.
    void readsHandWrittenFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("hand.zorpreset"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(Enciphered60), qint64(Enciphered60.size()));
        file.close();
        const FileContainerContent content = codec()->readFile(path);
        QVERIFY(content.valid);
        QCOMPARE(content.kind, int(PRESET_FILE));
        QCOMPARE(content.payload, QByteArray("ZOR container"));
    }

    // A file is read whole only up to the bound: one byte more and it is refused; a
    // device without an end (read as a growing file) is read no further than one byte
    // past the bound.
    void readIsBounded_data()
    {
        QTest::addColumn<QString>("path"); // empty: the hand-written 60-byte file
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<bool>("valid");
        // Enciphered60 is 60 bytes, so a bound of 60 reads it whole and a bound of 59 refuses it.
        QTest::newRow("at the bound") << QString() << qint64(60) << true;
        QTest::newRow("one byte over the bound") << QString() << qint64(59) << false;
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << qint64(4096) << false;
    }
    void readIsBounded()
    {
        QFETCH(QString, path);
        QFETCH(qint64, maxBytes);
        QFETCH(bool, valid);
        if (path.isEmpty()) {
            path = m_dir.filePath(QStringLiteral("bounded.zorpreset"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(Enciphered60), qint64(Enciphered60.size()));
        } else if (!QFile::exists(path)) {
            // Platforms without /dev/zero skip this row.
            QSKIP("no such device here");
        }
        const FileContainerContent content = codec()->readFile(path, maxBytes);
        QCOMPARE(content.valid, valid);
        QCOMPARE(content.payload, valid ? QByteArray("ZOR container") : QByteArray());
    }

    // Hex needs the 0x prefix, and a leading zero still reads as decimal, so 0100 is 100. The full
    // 64-bit range is accepted. A value above it, a non-number, a negative number or an absent
    // setting all fall back to DefaultKey.
    void keySetting_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<quint64>("key");
        QTest::newRow("absent") << QVariant() << FileContainerCodec::DefaultKey;
        QTest::newRow("hex") << QVariant(QStringLiteral("0x0123456789ABCDEF"))
                             << Q_UINT64_C(0x0123456789ABCDEF);
        QTest::newRow("decimal with leading zero") << QVariant(QStringLiteral("0100")) << Q_UINT64_C(100);
        QTest::newRow("largest") << QVariant(QStringLiteral("18446744073709551615")) << ~Q_UINT64_C(0);
        QTest::newRow("too large") << QVariant(QStringLiteral("0x10000000000000000"))
                                   << FileContainerCodec::DefaultKey;
        QTest::newRow("not a number") << QVariant(QStringLiteral("secret")) << FileContainerCodec::DefaultKey;
        QTest::newRow("negative") << QVariant(QStringLiteral("-1")) << FileContainerCodec::DefaultKey;
    }
    void keySetting()
    {
        QFETCH(QVariant, value);
        QFETCH(quint64, key);
        // Uses the organisation and application names the codec takes its key from, so the value
        // set here is the one configuredKey sees.
        QSettings settings(QString::fromLatin1(FileContainerCodec::KeyOrganisation),
                           QString::fromLatin1(FileContainerCodec::KeyApplication));
        if (value.isValid())
            settings.setValue(QString::fromLatin1(FileContainerCodec::KeySetting), value);
        else
            settings.remove(QString::fromLatin1(FileContainerCodec::KeySetting));
        // Flushes the change to storage before configuredKey reads the setting.
        settings.sync();
        QCOMPARE(FileContainerCodec::configuredKey(), key);
        // The instance keeps the key it read when it was made.
        QCOMPARE(codec()->parseContainer(Enciphered60).payload, QByteArray("ZOR container"));
        // Removes the setting again so that later tests and runs see no key set.
        settings.remove(QString::fromLatin1(FileContainerCodec::KeySetting));
    }
};

ZOR_TEST_MAIN(TestFileContainerCodec)
#include "tst_filecontainercodec.moc"
