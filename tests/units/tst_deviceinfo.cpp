/*
 * Checks the DeviceInfo and DeviceStatus value types: their default field values, DeviceInfo's
 * QDataStream form and its round trip, and DeviceStatus::isFullyMuted over the four mute
 * combinations.
 */
#include "TestMain.h"
#include "store/DeviceInfo.h"
#include "store/DeviceStatus.h"

class TestDeviceInfo : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        const DeviceInfo info;
        QVERIFY(info.mac.isEmpty());
        QVERIFY(info.name.isEmpty());
        QVERIFY(info.ip.isEmpty());
        QCOMPARE(info.port, quint16(50168));
        QCOMPARE(info.deviceType, quint16(1));
        QCOMPARE(info.mode, true);
        QCOMPARE(info.isDemo, false);
    }

    // mac, name and ip as three strings in the stream's string form; nothing else.
    void streamForm()
    {
        DeviceInfo info;
        info.mac = "M";
        info.name = "AB";
        info.ip = "1";
        info.port = 1234;
        info.deviceType = 2;
        info.mode = false;
        info.isDemo = true;

        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        out << info;
        // With Qt_5_15 each QString is written as a 32-bit big-endian byte count followed by
        // UTF-16 big-endian units. So "M" gives 00000002 004d, "AB" gives 00000004 0041 0042 and
        // "1" gives 00000002 0031. Port, type, mode and isDemo add no bytes.
        QCOMPARE(bytes.toHex(), QByteArray("00000002004d"
                                           "0000000400410042"
                                           "000000020031"));

        DeviceInfo back;
        // Set to a non-default value so that the check below shows reading leaves port as it was
        // rather than resetting it.
        back.port = 7;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_5_15);
        in >> back;
        QCOMPARE(back.mac, QStringLiteral("M"));
        QCOMPARE(back.name, QStringLiteral("AB"));
        QCOMPARE(back.ip, QStringLiteral("1"));
        QCOMPARE(back.port, quint16(7));
        // Fields the stream does not carry keep the defaults of a freshly built DeviceInfo, not
        // the values that were written.
        QCOMPARE(back.deviceType, quint16(1));
        QCOMPARE(back.mode, true);
        QCOMPARE(back.isDemo, false);
    }

    void statusDefaults()
    {
        const DeviceStatus status;
        QCOMPARE(status.levels.flag, 0);
        // Every entry of the level array starts at -80, however many entries it has.
        for (float level : status.levels.levels)
            QCOMPARE(level, -80.0f);
        QCOMPARE(status.online, false);
        QCOMPARE(status.output1Mute, false);
        QCOMPARE(status.output2Mute, false);
        QCOMPARE(status.locked, false);
        QCOMPARE(status.currentModeType, 0);
        QCOMPARE(status.lockedAccessRights, 0u);
        // User rights start with all 32 bits set, while locked and admin rights start empty.
        QCOMPARE(status.userAccessRights, 0xFFFFFFFFu);
        QCOMPARE(status.adminAccessRights, 0u);
        QCOMPARE(status.isPowerOff, false);
    }

    void fullyMuted_data()
    {
        QTest::addColumn<bool>("mute1");
        QTest::addColumn<bool>("mute2");
        QTest::addColumn<bool>("fully");
        // isFullyMuted is true only when both outputs are muted; one muted output is not enough.
        QTest::newRow("none") << false << false << false;
        QTest::newRow("first") << true << false << false;
        QTest::newRow("second") << false << true << false;
        QTest::newRow("both") << true << true << true;
    }
    void fullyMuted()
    {
        QFETCH(bool, mute1);
        QFETCH(bool, mute2);
        QFETCH(bool, fully);
        DeviceStatus status;
        status.output1Mute = mute1;
        status.output2Mute = mute2;
        QCOMPARE(status.isFullyMuted(), fully);
    }
};

ZOR_TEST_MAIN(TestDeviceInfo)
#include "tst_deviceinfo.moc"
