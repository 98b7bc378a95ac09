/*
 * Checks that modelName gives a name only for device types 1 and 2, and an empty string for 0, for
 * larger values up to 65535 and for negatives. It also checks that a default-built DeviceInfo
 * carries the type of the first model.
 */
#include "TestMain.h"
#include "store/DeviceInfo.h"
#include "store/UnitModel.h"

// One name per model; every other device type has none.
class TestUnitModel : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("name");

        QTest::newRow("1") << 1 << "ZOR-ONE";
        QTest::newRow("2") << 2 << "ZOR-TWO";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("3, let through by discovery") << 3 << "";
        QTest::newRow("largest announced") << 65535 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void names()
    {
        QFETCH(int, deviceType);
        QFETCH(QString, name);
        QCOMPARE(modelName(deviceType), name);
    }

    // Passes only while a default DeviceInfo's deviceType is 1.
    void newUnitIsZorOne() { QCOMPARE(modelName(DeviceInfo().deviceType), QStringLiteral("ZOR-ONE")); }
};

ZOR_TEST_MAIN(TestUnitModel)
#include "tst_unitmodel.moc"
