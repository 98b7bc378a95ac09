#include "SimulatedUnit.h"
#include "TestMain.h"
#include "UnitRequests.h"
#include "app/AppContext.h"
#include "groups/model/Group.h"
#include "groups/model/GroupData.h"
#include "groups/model/GroupManager.h"
#include "mixer/MixerWindow.h"
#include "mixer/data/CurrentDevice.h"
#include "protocol/ICmdSender.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include "ui_MixerWindow.h"

#include <QMenuBar>
#include <QPushButton>
#include <memory>

using zortest::hexBytes;
using zortest::SimulatedUnit;

// The mixer window's entry for a unit and its close.
class TestMixerWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppContext::instance()->groupManager()->setGroupFilePath(
            QDir::current().absoluteFilePath(QStringLiteral("groups.config")));
    }

    void instanceIsSingle()
    {
        MixerWindow* window = MixerWindow::instance();
        QVERIFY(window);
        QCOMPARE(MixerWindow::instance(), window);
        QCOMPARE(window->parentWidget(), nullptr);
        QCOMPARE(window->size(), QSize(1024, 775));
        // The form is built on the window itself.
        QVERIFY(window->ui());
        QCOMPARE(window->ui()->globalButton->window(), window);
        QCOMPARE(window->menuBar(), window->ui()->menuBar);
        QCOMPARE(window->centralWidget(), window->ui()->centralWidget);
    }

    // A real unit is asked for its whole state and its preset names; a demo unit is
    // sent nothing. Either becomes the unit the user interface sends to.
    void showDevice_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("name");

        QTest::newRow("real ZOR-ONE") << false << 1 << "Stage Left";
        QTest::newRow("real ZOR-TWO") << false << 2 << "Rack 2";
        QTest::newRow("demo ZOR-TWO") << true << 2 << "DemoTwo";
    }
    void showDevice()
    {
        QFETCH(bool, demo);
        QFETCH(int, deviceType);
        QFETCH(QString, name);

        static int serial = 0;
        SimulatedUnit unit;
        QVERIFY(unit.listen());
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:02:%1").arg(++serial);
        info.name = name;
        info.ip = SimulatedUnit::address();
        info.port = unit.port();
        info.deviceType = quint16(deviceType);
        info.isDemo = demo;
        Device* device = DeviceManager::instance()->addDevice(info);
        // Connected even as a demo unit, so that anything sent would show.
        device->networkController()->setHeartbeatInterval(600000);
        device->networkController()->setReceiveTimeout(600000);
        device->connectIfUnconnected();
        QVERIFY(unit.waitForConnected());
        QVERIFY(unit.waitForFrames(12));
        unit.clearReceived();

        MixerWindow* window = MixerWindow::instance();
        window->showDevice(device);
        QCOMPARE(currentDevice, device);
        if (demo) {
            QTest::qWait(200);
            QVERIFY(unit.receivedBytes().isEmpty());
        } else {
            const QList<QByteArray> requests = zortest::connectionRequests();
            QTRY_COMPARE(unit.receivedBytes(), requests.at(0) + requests.at(1));
            unit.clearReceived();
        }

        // The user interface's sender now reaches this unit.
        AppContext::instance()->uiCmdSender()->sendClickCommand(false);
        QTRY_COMPARE(unit.receivedBytes(),
                     hexBytes("02aa01aa 10000000 0300 0000 00000000 1100 0000 00000000 11000000 23011111"));

        QCOMPARE(window->windowTitle(), name);

        setCurrentDevice(nullptr, AppContext::instance()->uiDataController());
    }

    // Closing the window writes the groups to the group file.
    void closeSavesGroups()
    {
        GroupManager* groups = AppContext::instance()->groupManager();
        QVERIFY(!QFile::exists(groups->groupFilePath()));
        QVERIFY(groups->createGroup(QStringLiteral("Front of House")));

        MixerWindow* window = MixerWindow::instance();
        window->show();
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());

        GroupManager reader;
        reader.setGroupFilePath(groups->groupFilePath());
        const QVector<Group*> loaded = reader.loadGroupFile();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first()->data().name, QStringLiteral("Front of House"));
    }
};

ZOR_TEST_MAIN(TestMixerWindow)
#include "tst_mixerwindow.moc"
