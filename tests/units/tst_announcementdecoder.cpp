/*
 * Tests AnnouncementDecoder at two levels. decodeAnnouncement is run on a single 72-byte body
 * across a table of device types, modes, field lengths and short inputs. feedDatagram is run on
 * framed bytes, where partial frames are buffered per sender address until completed, dropped when
 * too large, and limited in how many senders may hold them. A hand-written frame pins the zortest
 * builders to exact bytes before the other cases rely on them.
 */
#include "TestMain.h"
#include "UnitAnnouncement.h"
#include "units/AnnouncementDecoder.h"

#include <QRegularExpression>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// "Amp1", "00:11:22:33:44:55", "127.0.0.1", port 50168, ZOR-TWO, mode 1.
const char* const kAnnouncementBody = "416D7031 000000000000000000000000"
                                      "30303A31313A32323A33333A34343A3535 000000000000000000000000000000"
                                      "3132372E302E302E31 00000000000000"
                                      "F8C3 0200 01000000";
// The length field is 80: the 72-byte body plus 8.
const char* const kAnnouncementHead = "02AA01AA 50000000 0400 0000 00000000";
const char* const kFrameTail = "00000000 23011111";

// Senders are given as host-order IPv4 numbers.
constexpr quint32 kLoopback = 0x7F000001;  // 127.0.0.1
constexpr quint32 kLoopback2 = 0x7F000002; // 127.0.0.2

// Head, body and tail come straight from the hex constants, with no builder involved.
QByteArray handWrittenFrame()
{
    return hex(kAnnouncementHead) + hex(kAnnouncementBody) + hex(kFrameTail);
}

QStringList macs(const QList<DeviceInfo>& infos)
{
    QStringList out;
    for (const DeviceInfo& info : infos)
        out << info.mac;
    return out;
}

} // namespace

class TestAnnouncementDecoder : public QObject
{
    Q_OBJECT
private slots:
    void fixtureMatchesHandWrittenBytes()
    {
        // Checks the builder's byte layout against the hand-written hex, so a mistake in either
        // shows up here rather than as a decoder failure.
        QCOMPARE(hex(kAnnouncementBody).size(), 72);
        QCOMPARE(zortest::announcementFrame("Amp1", "00:11:22:33:44:55", "127.0.0.1", 50168, 2, 1).toHex(),
                 handWrittenFrame().toHex());
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<bool>("mode");
        QTest::addColumn<QString>("log");
        using zortest::announcementBody;

        QTest::newRow("hand-written") << hex(kAnnouncementBody) << true << "Amp1"
                                      << "00:11:22:33:44:55" << 2 << true << QString();
        // Device types 1 to 3 are accepted; 0, 4 and 0xFFFF are not.
        QTest::newRow("model 0 dropped") << announcementBody("A", "M", "127.0.0.1", 1, 0, 1) << false << ""
                                         << "" << 0 << false << QString();
        QTest::newRow("model 1") << announcementBody("A", "M", "127.0.0.1", 1, 1, 1) << true << "A"
                                 << "M" << 1 << true << QString();
        QTest::newRow("model 3 let through")
            << announcementBody("A", "M", "127.0.0.1", 1, 3, 1) << true << "A"
            << "M" << 3 << true << QString();
        QTest::newRow("model 4 dropped") << announcementBody("A", "M", "127.0.0.1", 1, 4, 1) << false << ""
                                         << "" << 0 << false << QString();
        QTest::newRow("model 0xFFFF dropped")
            << announcementBody("A", "M", "127.0.0.1", 1, 0xFFFF, 1) << false << ""
            << "" << 0 << false << QString();
        QTest::newRow("mode 0") << announcementBody("A", "M", "127.0.0.1", 1, 1, 0) << true << "A"
                                << "M" << 1 << false << QString();
        // Any nonzero mode, whether negative or set only in its top byte, reads as true.
        QTest::newRow("negative mode") << announcementBody("A", "M", "127.0.0.1", 1, 1, -5) << true << "A"
                                       << "M" << 1 << true << QString();
        QTest::newRow("mode in its high byte")
            << announcementBody("A", "M", "127.0.0.1", 1, 1, 0x1000000) << true << "A"
            << "M" << 1 << true << QString();
        // A name or MAC that fills its field has no terminating zero, so the decoder must stop at
        // the field's end.
        QTest::newRow("16-byte name ends at its field")
            << announcementBody("ABCDEFGHIJKLMNOP", "MAC", "127.0.0.1", 1, 1, 1) << true << "ABCDEFGHIJKLMNOP"
            << "MAC" << 1 << true << QString();
        QTest::newRow("32-byte MAC ends at its field")
            << announcementBody("N", QByteArray(32, 'm'), "127.0.0.1", 1, 1, 1) << true << "N"
            << QString(32, 'm') << 1 << true << QString();
        // The byte 0xFC is read as Latin-1, giving ü.
        QTest::newRow("Latin-1 name") << announcementBody("B\xFCro", "M", "127.0.0.1", 1, 1, 1) << true
                                      << QString::fromUtf8("Büro") << "M" << 1 << true << QString();
        QTest::newRow("bytes beyond 72 ignored")
            << announcementBody("A", "M", "127.0.0.1", 1, 2, 1) + QByteArray(10, '\x7F') << true << "A"
            << "M" << 2 << true << QString();
        // Field ends: name 16, MAC 48, ip 64, port 66, type 68, mode 72. A 66-byte body lacks the
        // type and is refused; a 68-byte body holds it and is accepted with mode false.
        QTest::newRow("short: ends before the model")
            << announcementBody("A", "M", "127.0.0.1", 1, 1, 1).left(66) << false << ""
            << "" << 0 << false << "DeviceAnnouncement has 66 of 72";
        QTest::newRow("short: ends before the mode")
            << announcementBody("A", "M", "127.0.0.1", 1, 1, 1).left(68) << true << "A"
            << "M" << 1 << false << "DeviceAnnouncement has 68 of 72";
        QTest::newRow("empty") << QByteArray() << false << ""
                               << "" << 0 << false << "DeviceAnnouncement has 0 of 72";
    }
    void decode()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(QString, name);
        QFETCH(QString, mac);
        QFETCH(int, deviceType);
        QFETCH(bool, mode);
        QFETCH(QString, log);
        // Escaped so the log text is matched literally; the debug line must then appear.
        if (!log.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(log)));

        DeviceInfo info;
        QCOMPARE(AnnouncementDecoder::decodeAnnouncement(body, info), accepted);
        // For a refused body the remaining columns are not read.
        if (!accepted)
            return;
        QCOMPARE(info.name, name);
        QCOMPARE(info.mac, mac);
        QCOMPARE(int(info.deviceType), deviceType);
        QCOMPARE(info.mode, mode);
        QCOMPARE(info.isDemo, false);
    }

    void decodesEveryField()
    {
        DeviceInfo info;
        // Starts true to show that decoding sets isDemo back to false.
        info.isDemo = true;
        QVERIFY(AnnouncementDecoder::decodeAnnouncement(hex(kAnnouncementBody), info));
        QCOMPARE(info.name, QStringLiteral("Amp1"));
        QCOMPARE(info.mac, QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(info.ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(info.port, quint16(50168));
        QCOMPARE(info.deviceType, quint16(2));
        QCOMPARE(info.mode, true);
        QCOMPARE(info.isDemo, false);
    }

    void frameSplitOverTwoDatagrams()
    {
        AnnouncementDecoder decoder;
        const QByteArray frame = handWrittenFrame();
        // The whole frame is 96 bytes (16 header, 72 body, 8 tail); the first 50 are held for this
        // sender.
        QVERIFY(decoder.feedDatagram(kLoopback, frame.left(50)).isEmpty());
        QCOMPARE(decoder.pendingBytes(kLoopback), 50);
        const QList<DeviceInfo> found = decoder.feedDatagram(kLoopback, frame.mid(50));
        QCOMPARE(macs(found), QStringList{"00:11:22:33:44:55"});
        QCOMPARE(decoder.pendingSenderCount(), 0); // an emptied buffer is released
    }

    void sendersDoNotMix()
    {
        AnnouncementDecoder decoder;
        const QByteArray a = zortest::announcementFrame("A", "MAC-A", "127.0.0.1");
        const QByteArray b = zortest::announcementFrame("B", "MAC-B", "127.0.0.2");
        // Both senders hold part of a frame at once, and each frame completes only from its own
        // address.
        QVERIFY(decoder.feedDatagram(kLoopback, a.left(40)).isEmpty());
        QVERIFY(decoder.feedDatagram(kLoopback2, b.left(60)).isEmpty());
        QCOMPARE(decoder.pendingSenderCount(), 2);
        QCOMPARE(macs(decoder.feedDatagram(kLoopback, a.mid(40))), QStringList{"MAC-A"});
        QCOMPARE(macs(decoder.feedDatagram(kLoopback2, b.mid(60))), QStringList{"MAC-B"});
        QCOMPARE(decoder.pendingSenderCount(), 0);
    }

    void framesInOneDatagramInOrder()
    {
        AnnouncementDecoder decoder;
        const QByteArray datagram = zortest::announcementFrame("A", "MAC-1") +
                                    zortest::announcementFrame("B", "MAC-2") +
                                    zortest::announcementFrame("C", "MAC-3", "127.0.0.1", 50168, 9);
        // The third frame announces device type 9 and is dropped; the first two come out in order.
        QCOMPARE(macs(decoder.feedDatagram(kLoopback, datagram)), (QStringList{"MAC-1", "MAC-2"}));
    }

    void repeatedAnnouncementsEachCount()
    {
        AnnouncementDecoder decoder;
        const QByteArray frame = handWrittenFrame();
        // The same frame three times gives a unit each time: the decoder does not remove repeats.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(decoder.feedDatagram(kLoopback, frame).size(), 1);
    }

    void otherFrameTypesIgnored_data()
    {
        QTest::addColumn<int>("frameType");
        for (int type : {1, 2, 3, 5, 6, 0xFFFF})
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }
    void otherFrameTypesIgnored()
    {
        QFETCH(int, frameType);
        AnnouncementDecoder decoder;
        QVERIFY(
            decoder.feedDatagram(kLoopback, zortest::frameBytes(quint16(frameType), hex(kAnnouncementBody)))
                .isEmpty());
        // A frame of another type is consumed whole, leaving nothing pending.
        QCOMPARE(decoder.pendingSenderCount(), 0);
    }

    void announcedAddressMustBeTheSender_data()
    {
        QTest::addColumn<quint32>("sender");
        QTest::addColumn<QByteArray>("ip");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << kLoopback << QByteArray("127.0.0.1") << true;
        QTest::newRow("another address") << kLoopback << QByteArray("127.0.0.2") << false;
        // Address 0 stands for a sender that was not IPv4; no announced text matches it.
        QTest::newRow("non-IPv4 sender") << quint32(0) << QByteArray("0.0.0.0") << false;
        QTest::newRow("host name") << kLoopback << QByteArray("localhost") << false;
        QTest::newRow("empty") << kLoopback << QByteArray() << false;
        QTest::newRow("IPv6") << kLoopback << QByteArray("::1") << false;
    }
    void announcedAddressMustBeTheSender()
    {
        QFETCH(quint32, sender);
        QFETCH(QByteArray, ip);
        QFETCH(bool, accepted);
        // Every refused row must log the drop.
        if (!accepted)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("names another address, dropped"));
        AnnouncementDecoder decoder;
        const QList<DeviceInfo> found =
            decoder.feedDatagram(sender, zortest::announcementFrame("A", "M", ip));
        QCOMPARE(found.size(), accepted ? 1 : 0);
    }

    void goodFrameBehindABadOneIsNotHeldBack()
    {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^endFlag Error"));
        QByteArray bad = handWrittenFrame();
        // Corrupts the last byte of the end flag.
        bad[bad.size() - 1] = 0x12;
        AnnouncementDecoder decoder;
        // The bad frame is discarded, and the scan goes on to the next frame in the same datagram.
        QCOMPARE(macs(decoder.feedDatagram(kLoopback, bad + zortest::announcementFrame("B", "MAC-B"))),
                 QStringList{"MAC-B"});
        QCOMPARE(decoder.pendingSenderCount(), 0);
    }

    void unfinishedFrameIsCapped()
    {
        AnnouncementDecoder decoder;
        // A header that promises a 1 MiB body.
        const QByteArray head = hex("02AA01AA 08001000 0400 0000 00000000");
        QVERIFY(decoder.feedDatagram(kLoopback, head + QByteArray(1000, 'x')).isEmpty());
        // 16 header bytes plus 1000 body bytes are held while the header promises more.
        QCOMPARE(decoder.pendingBytes(kLoopback), 1016);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("dropping \\d+ unfinished bytes from 127.0.0.1"));
        // 65000 more bytes take the held data past the decoder's limit for one sender, and the
        // whole buffer is dropped.
        QVERIFY(decoder.feedDatagram(kLoopback, QByteArray(65000, 'x')).isEmpty());
        QCOMPARE(decoder.pendingSenderCount(), 0);
        // The sender is heard again normally.
        QCOMPARE(decoder.feedDatagram(kLoopback, handWrittenFrame()).size(), 1);
    }

    void pendingSendersAreCapped()
    {
        AnnouncementDecoder decoder;
        // 30 bytes end inside the announced length, so each sender keeps them pending.
        const QByteArray half = handWrittenFrame().left(30);
        const int extra = 3;
        // One refusal line is expected for each sender beyond the limit.
        for (int i = 0; i < extra; ++i)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("too many senders with unfinished frames"));
        for (int i = 0; i < AnnouncementDecoder::MaxPendingSenders + extra; ++i)
            QVERIFY(decoder.feedDatagram(quint32(0x7F000100 + i), half).isEmpty());
        // The three extra senders are refused; those already held stay.
        QCOMPARE(decoder.pendingSenderCount(), AnnouncementDecoder::MaxPendingSenders);
    }
};

ZOR_TEST_MAIN(TestAnnouncementDecoder)
#include "tst_announcementdecoder.moc"
