#include "MessageLog.h"
#include "ScenarioFixture.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "units/Device.h"

#include <QAction>
#include <QLabel>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::ScenarioFixture;

namespace {

const QString kPassword = QStringLiteral("Rack room 7!");

} // namespace

// The program started with a software password set: the prompt comes first, then the
// main window with a tile for every announced unit; demo mode adds and removes the two
// demo units.
class TestScenarioPassword : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_scenario.start(kPassword));
        QVERIFY(m_scenario.discoverUnits());
        QVERIFY(!m_log.contains(kPassword));
    }

    void unitsAppearAsTiles_data()
    {
        QTest::addColumn<int>("unit");
        for (int i = 0; i < ScenarioFixture::kUnitCount; ++i)
            QTest::newRow(qPrintable(ScenarioFixture::unitName(i))) << i;
    }
    void unitsAppearAsTiles()
    {
        QFETCH(int, unit);
        QCOMPARE(ScenarioFixture::panelNames(), QStringList{"All Units"});
        DeviceWidget* tile = ScenarioFixture::tile(QStringLiteral("All Units"), ScenarioFixture::mac(unit));
        QVERIFY(tile);
        QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("stateLabel"))->text(),
                 QStringLiteral("<font color='cyan'>ONLINE</font>"));
        QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("addressLabel"))->text(),
                 zortest::SimulatedUnit::address());
        QCOMPARE(m_scenario.device(unit)->info().name, ScenarioFixture::unitName(unit));
        // The tile shows a unit that answered: its whole state is in its store.
        QVERIFY(m_scenario.unit(unit).framesOfType(2).size() >= 1);
    }

    // The password action offers a change, not a first setting.
    void passwordActionOffersChange()
    {
        auto* action =
            ScenarioFixture::mainWindow()->findChild<QAction*>(QStringLiteral("setSoftwarePasswordAction"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Change Software Password"));
    }

    // Entering demo mode adds the two demo tiles (known since the start, so listed first);
    // leaving takes them away.
    void demoMode_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<QStringList>("demoTiles");
        QTest::newRow("enter") << true << "Leave Demo Mode" << QStringList{"DemoOne", "DemoTwo"};
        QTest::newRow("leave") << false << "Enter Demo Mode" << QStringList();
    }
    void demoMode()
    {
        QFETCH(bool, on);
        QFETCH(QString, actionText);
        QFETCH(QStringList, demoTiles);
        auto* action = ScenarioFixture::mainWindow()->findChild<QAction*>(QStringLiteral("demoModeAction"));
        QVERIFY(action);
        QCOMPARE(action->isChecked(), !on);
        action->trigger();
        QCOMPARE(action->text(), actionText);
        QStringList expected = demoTiles;
        for (int i = 0; i < ScenarioFixture::kUnitCount; ++i)
            expected << ScenarioFixture::mac(i);
        QTRY_COMPARE(ScenarioFixture::tileMacs(QStringLiteral("All Units")), expected);
    }

private:
    zortest::MessageLog m_log;
    ScenarioFixture m_scenario;
};

ZOR_TEST_MAIN(TestScenarioPassword)
#include "tst_scenario_password.moc"
