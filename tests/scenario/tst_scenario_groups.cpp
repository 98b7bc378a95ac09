#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/BaseGroupWidget.h"
#include "mainwindow/GlobalWindow.h"
#include "mixer/MixerWindow.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"

#include <QAction>
#include <QPushButton>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::ScenarioFixture;

// The program started without a software password: a carbon-copy group of two of the
// three units is made through the dialogs, and a unit opens in the mixer window. The
// steps in the mixer window go here as test functions, each starting from the mixer
// window showing the first unit of the group.
class TestScenarioGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_scenario.startWithCarbonCopyGroup());
        QCOMPARE(ScenarioFixture::panelNames(), QStringList({ScenarioFixture::kGroupName, "All Units"}));
    }

    // The group is kept as made: enabled, carbon copy, the two members, in the group file.
    void groupIsKept()
    {
        const QList<Group*> groups = AppContext::instance()->groupManager()->groups();
        QCOMPARE(groups.size(), 1);
        Group* group = groups.first();
        QCOMPARE(group->data().name, ScenarioFixture::kGroupName);
        QVERIFY(group->data().enabled);
        QVERIFY(group->data().carbonCopy);
        QStringList members;
        for (const DeviceInfo& info : group->data().deviceInfos)
            members << info.mac;
        QCOMPARE(members, QStringList({ScenarioFixture::mac(0), ScenarioFixture::mac(1)}));
        QVERIFY(QFileInfo(m_scenario.groupFilePath()).size() > 0);
    }

    // The group's mute button reaches both members and not the third unit.
    void groupMuteReachesMembers()
    {
        BaseGroupWidget* rack = ScenarioFixture::panel(ScenarioFixture::kGroupName);
        QVERIFY(rack);
        m_scenario.clearReceived();
        auto* mute = rack->stateWidget()->findChild<QPushButton*>(QStringLiteral("muteButton"));
        QTest::mouseClick(mute, Qt::LeftButton);
        // Output1Mute {13, 0, 0, 1}, Output2Mute {13, 1, 0, 1}, on.
        const QStringList muted{"0d000001:01000000", "0d010001:01000000"};
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(0)), muted);
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(1)), muted);
        QTest::mouseClick(mute, Qt::LeftButton);
        const QStringList unmuted{"0d000001:01000000", "0d010001:01000000", "0d000001:00000000",
                                  "0d010001:00000000"};
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(0)), unmuted);
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(1)), unmuted);
        QCOMPARE(ScenarioFixture::setFrames(m_scenario.unit(2)), QStringList());
    }

    // The first member opens in the mixer window, which asks it for its state.
    void openMixerWindow()
    {
        m_scenario.clearReceived();
        QVERIFY(m_scenario.openMixer(0));
        QVERIFY(!ScenarioFixture::mainWindow()->isVisible());
        // The whole state (get "SynDeviceInit", 19 00 00 00) and the preset names (control 18).
        QTRY_VERIFY(!m_scenario.unit(0).framesOfType(2).isEmpty());
        QCOMPARE(m_scenario.unit(0).framesOfType(2).first().uidBytes(), zortest::hexBytes("19000000"));
        QTRY_VERIFY(ScenarioFixture::hasControl(m_scenario.unit(0), 18));
    }

    // A value changed for the unit in the mixer window reaches it and its carbon-copy
    // member, and not the unit outside the group.
    void valueReachesUnitAndLinkedMember_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("frame");
        QTest::newRow("input 1 level") << "Input1LevelControl" << -6.0f << "07000000:0000c0c0";
        QTest::newRow("input 2 level") << "Input2LevelControl" << 2.5f << "07010000:00002040";
    }
    void valueReachesUnitAndLinkedMember()
    {
        QFETCH(QString, key);
        QFETCH(float, value);
        QFETCH(QString, frame);
        QCOMPARE(currentDevice, m_scenario.device(0));
        m_scenario.clearReceived();
        setSubjectFloat(key, value);
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(0)), QStringList{frame});
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(1)), QStringList{frame});
        QCOMPARE(ScenarioFixture::setFrames(m_scenario.unit(2)), QStringList());
    }

    // Back on the main window, both panels are still there.
    void returnToMainWindow()
    {
        QVERIFY(m_scenario.returnToMainWindow());
        QCOMPARE(ScenarioFixture::panelNames(), QStringList({ScenarioFixture::kGroupName, "All Units"}));
        QCOMPARE(ScenarioFixture::tileMacs(ScenarioFixture::kGroupName),
                 QStringList({ScenarioFixture::mac(0), ScenarioFixture::mac(1)}));
    }

private:
    ScenarioFixture m_scenario;
};

ZOR_TEST_MAIN(TestScenarioGroups)
#include "tst_scenario_groups.moc"
