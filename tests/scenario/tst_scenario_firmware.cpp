#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "firmware/AllUnitsUpgrader.h"
#include "firmware/FirmwareUpgrader.h"
#include "firmware/UpdateAllUnitsFirmwareStatusDialog.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "mixer/MixerWindow.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::closingAction;
using zortest::ScenarioFixture;
using zortest::SimulatedFirmwareTarget;

namespace {

// Two full packets and a short last one (1024 data bytes per packet).
QByteArray firmwarePayload()
{
    QByteArray image;
    for (int i = 0; i < 2 * 1024 + 100; ++i)
        image.append(char(i * 7));
    return image;
}

// The file: three header words, then the payload that goes to the unit.
QByteArray firmwareFile()
{
    return zortest::hexBytes("01 00 00 00 02 00 00 00 03 00 00 00") + firmwarePayload();
}

UpdateAllUnitsFirmwareStatusDialog* statusDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<UpdateAllUnitsFirmwareStatusDialog*>(widget))
            return dialog;
    }
    return nullptr;
}

QString statusText()
{
    UpdateAllUnitsFirmwareStatusDialog* dialog = statusDialog();
    return dialog ? dialog->findChild<QLabel*>(QStringLiteral("statuslabel"))->text() : QString();
}

} // namespace

// Firmware updates as the main window offers them: one unit from its tile, all units
// from the Tools menu. The units run firmware 1.2.0; the file is version 1.3.
class TestScenarioFirmware : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_scenario.start());
        QVERIFY(m_scenario.discoverUnits());
        FirmwareUpgrader::instance()->setPacketInterval(1);
    }

    void init()
    {
        for (int i = 0; i < ScenarioFixture::kUnitCount; ++i)
            m_scenario.firmware(i).clear();
        m_scenario.setFirmwareFile(QStringLiteral("zor_v1.3.zordfu"), firmwareFile());
    }

    // The tile's mixer button offers the newer file; declined, the mixer window opens;
    // taken, the file goes to that unit alone and the success dialog follows.
    void oneUnitFromItsTile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("updates");
        QTest::newRow("declined") << "No" << false;
        QTest::newRow("taken") << "Yes" << true;
    }
    void oneUnitFromItsTile()
    {
        QFETCH(QString, answer);
        QFETCH(bool, updates);
        const int target = 2;
        bool asked = false;
        zortest::whenModalShown(QStringLiteral("ConfirmUpgradeFirmwareDialog"), [&](QDialog& dialog) {
            asked = true;
            closingAction(answer)(dialog);
        });
        DeviceWidget* tile = ScenarioFixture::tile(QStringLiteral("All Units"), ScenarioFixture::mac(target));
        QVERIFY(tile);
        QTest::mouseClick(tile->findChild<QPushButton*>(QStringLiteral("mixerButton")), Qt::LeftButton);
        QVERIFY(asked);
        if (!updates) {
            QVERIFY(ScenarioFixture::mixerWindow()->isVisible());
            QVERIFY(m_scenario.returnToMainWindow());
            QVERIFY(m_scenario.firmware(target).requests().isEmpty());
            return;
        }
        QVERIFY(!ScenarioFixture::mixerWindow()->isVisible());
        bool succeeded = false;
        zortest::whenModalShown(QStringLiteral("UpdateFirmwareOKDialog"), [&](QDialog& dialog) {
            succeeded = true;
            closingAction("Ok")(dialog);
        });
        QTRY_VERIFY_WITH_TIMEOUT(succeeded, 15000);
        QCOMPARE(m_scenario.firmware(target).receivedFirmware(), firmwarePayload());
        for (int other = 0; other < target; ++other)
            QVERIFY(m_scenario.firmware(other).requests().isEmpty());
    }

    // Tools > "Firmware Update All Units": confirmed, every unit gets the whole file in
    // turn and the status dialog ends with the totals.
    void allUnitsFromTheMenu()
    {
        bool asked = false;
        zortest::whenModalShown(QStringLiteral("ConfirmUpdateAllUnitsFirmwareDialog"), [&](QDialog& dialog) {
            asked = true;
            closingAction("Ok")(dialog);
        });
        ScenarioFixture::mainWindow()
            ->findChild<QAction*>(QStringLiteral("updateAllUnitsFirmwareAction"))
            ->trigger();
        QVERIFY(asked);
        for (int i = 0; i < ScenarioFixture::kUnitCount; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(m_scenario.firmware(i).receivedFirmware(), firmwarePayload(), 15000);
        const int units = DeviceManager::instance()->realDevices().size();
        if (units != ScenarioFixture::kUnitCount)
            QSKIP("other programs' units announced themselves on this machine; no totals to compare");
        QTRY_COMPARE(statusText(), AllUnitsUpgrader::totalStatusText(units, units, 0, 0));
    }

    // A unit that restarts to flash the file drops its link after the last packet and
    // sends no result: once it announces itself again and reports the file's version, the
    // update has succeeded. (Last: the unit runs 1.3 afterwards.)
    void unitRestartsAfterTheLastPacket()
    {
        const int target = 1;
        SimulatedFirmwareTarget& firmware = m_scenario.firmware(target);
        firmware.setResult(-1);
        firmware.setRestartAfterLastPacket(true, ScenarioFixture::wholeStateRecord("1.3.0"));
        const auto restore = qScopeGuard([&firmware] {
            firmware.setResult(0);
            firmware.setRestartAfterLastPacket(false);
        });
        QSignalSpy restarted(&firmware, &SimulatedFirmwareTarget::restarted);
        zortest::whenModalShown(QStringLiteral("ConfirmUpgradeFirmwareDialog"), closingAction("Yes"));
        DeviceWidget* tile = ScenarioFixture::tile(QStringLiteral("All Units"), ScenarioFixture::mac(target));
        QVERIFY(tile);
        QTest::mouseClick(tile->findChild<QPushButton*>(QStringLiteral("mixerButton")), Qt::LeftButton);
        QVERIFY(restarted.wait(zortest::timeout(15000)));
        QTRY_VERIFY(!m_scenario.device(target)->status().online);

        bool succeeded = false;
        zortest::whenModalShown(QStringLiteral("UpdateFirmwareOKDialog"), [&](QDialog& dialog) {
            succeeded = true;
            dialog.accept();
        });
        QVERIFY(m_scenario.discoverUnits());
        QTRY_VERIFY(succeeded);
        QCOMPARE(m_scenario.firmware(target).receivedFirmware(), firmwarePayload());
        QCOMPARE(m_scenario.device(target)->subjectStore()->firmwareVersion(), QVersionNumber(1, 3));
    }

private:
    ScenarioFixture m_scenario;
};

ZOR_TEST_MAIN(TestScenarioFirmware)
#include "tst_scenario_firmware.moc"
