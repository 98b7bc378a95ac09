/*
 * Checks the four-byte Uid. writeTo, the QDataStream operators and fromWire must all agree on one
 * wire form, and an index above 255 keeps only its low byte. commandName must map each command
 * number in the rows to the expected string, or to a null string.
 */
#include "TestMain.h"
#include "protocol/Uid.h"

#include <QBuffer>

class TestUid : public QObject
{
    Q_OBJECT
private slots:
    void wireForm_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("param");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("indexBack");
        QTest::newRow("plain") << 7 << 1 << 3 << 2 << QByteArray::fromHex("07010302") << 3;
        // 300 is 0x12C, so only 0x2C goes on the wire, and reading it back gives 44.
        QTest::newRow("index 300 keeps low byte")
            << 8 << 0 << 300 << 4 << QByteArray::fromHex("08002c04") << 44;
        QTest::newRow("index 255") << 20 << 0 << 255 << 0 << QByteArray::fromHex("1400ff00") << 255;
    }
    void wireForm()
    {
        QFETCH(int, cmd);
        QFETCH(int, channel);
        QFETCH(int, index);
        QFETCH(int, param);
        QFETCH(QByteArray, wire);
        QFETCH(int, indexBack);
        const Uid uid(uint8_t(cmd), uint8_t(channel), index, uint8_t(param));

        char raw[4];
        uid.writeTo(raw);
        QCOMPARE(QByteArray(raw, 4), wire);

        QByteArray streamed;
        QDataStream out(&streamed, QIODevice::WriteOnly);
        out << uid;
        QCOMPARE(streamed, wire);

        // The stream keeps its default byte order; the wire form is four single bytes, so the
        // order cannot change the result.
        QDataStream in(wire);
        Uid back;
        in >> back;
        QCOMPARE(int(back.index), indexBack);
        // fromWire must turn the same four bytes into a Uid equal to the one read from the stream.
        QCOMPARE(Uid::fromWire(wire.constData()), back);
    }

    void commandNames_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QString>("name");
        // In these rows, command 0 and the numbers above 28 give a null QString, while 1 to 28
        // give names.
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("1") << 1 << "XV_ENVCMD_SYSATTR";
        QTest::newRow("5") << 5 << "//5XV_ENVCMD_MODEAES//5";
        QTest::newRow("17") << 17 << "//17XV_ENVCMD_OUTPUT_LIMITER//17";
        QTest::newRow("19") << 19 << "//19XV_ENVCMD_DEVCFG//19";
        QTest::newRow("28") << 28 << "XV_ENVCMD_NUMS";
        QTest::newRow("29") << 29 << QString();
        QTest::newRow("255") << 255 << QString();
    }
    void commandNames()
    {
        QFETCH(int, cmd);
        QFETCH(QString, name);
        QCOMPARE(Uid::commandName(Uid(uint8_t(cmd), 0, 0, 0)), name);
    }
};

ZOR_TEST_MAIN(TestUid)
#include "tst_uid.moc"
