#include "TestMain.h"
#include "Timeouts.h"

// The scale stretches waits for what must happen; a bad value never shortens them.
class TestTimeouts : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { qunsetenv("ZOR_TEST_TIMEOUT_SCALE"); }

    void scale_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("timeout");

        QTest::newRow("unset") << QByteArray() << 5000;
        QTest::newRow("three") << QByteArray("3") << 15000;
        QTest::newRow("fraction above one") << QByteArray("1.5") << 7500;
        QTest::newRow("below one") << QByteArray("0.5") << 5000;
        QTest::newRow("zero") << QByteArray("0") << 5000;
        QTest::newRow("negative") << QByteArray("-2") << 5000;
        QTest::newRow("not a number") << QByteArray("slow") << 5000;
        QTest::newRow("beyond the limit") << QByteArray("1000") << 5000;
    }
    void scale()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, timeout);
        // The run itself may be stretched (CI's sanitizer run is): each row sets its own.
        if (value.isNull())
            qunsetenv("ZOR_TEST_TIMEOUT_SCALE");
        else
            qputenv("ZOR_TEST_TIMEOUT_SCALE", value);
        QCOMPARE(zortest::timeout(5000), timeout);
    }
};

ZOR_TEST_MAIN(TestTimeouts)
#include "tst_timeouts.moc"
