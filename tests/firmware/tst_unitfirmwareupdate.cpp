/*
 * Drives upgradeUnitFirmware on one device that is connected to a SimulatedUnit. Each test
 * registers whenModalShown handlers before the call, since the dialogs it raises are modal. It
 * then checks the return value, the texts the dialogs showed and what reached the
 * SimulatedFirmwareTarget. initTestCase connects the device once for the whole run. init resets
 * the target, the firmware folder, a firmware file named for version 1.3 and several store
 * subjects before every test function, so each test starts from a unit reporting 1.2.
 */
#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "SimulatedFirmwareTarget.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "firmware/FirmwareFile.h"
#include "firmware/FirmwareUpgrader.h"
#include "firmware/UnitFirmwareUpdate.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>

using zortest::closingAction;
using zortest::hexBytes;
using zortest::SimulatedFirmwareTarget;
using zortest::SimulatedUnit;

// The single-unit entry point: confirmation, rights, file, and the result dialogs.
class TestUnitFirmwareUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_unit.listen());
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:03:01");
        info.name = QStringLiteral("Amp");
        info.ip = SimulatedUnit::address();
        info.port = m_unit.port();
        // The manager keeps the device it returns. The connection is started explicitly and
        // awaited from both sides: first the simulated unit sees the socket, then QTRY_VERIFY
        // polls until the device's own status reports online.
        m_device = m_manager.addDevice(info);
        m_device->networkController()->setHeartbeatInterval(600000);
        m_device->connectIfUnconnected();
        QVERIFY(m_unit.waitForConnected());
        QTRY_VERIFY(m_device->status().online);
        // Set on the upgrader singleton, so it holds for every test in this run.
        FirmwareUpgrader::instance()->setPacketInterval(1);
    }
    void init()
    {
        // The target keeps what it received and the result it will report from one test to the
        // next, so both are reset. Result 0 is what entryPoint's confirmed row runs with when it
        // waits for the OK dialog.
        m_firmware.clear();
        m_firmware.setResult(0);
        setFirmwareFolder(m_dir.path());
        // The file name carries version 1.3, which the confirmation dialog shows next to the
        // store's 1.2; entryPoint checks both labels.
        QFile file(m_dir.filePath("fw_v1.3.zordfu"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(hexBytes("01 00 00 00 02 00 00 00 03 00 00 00") + QByteArray(100, 'f'));
        SubjectStore* store = m_device->subjectStore();
        store->setStringValue(QStringLiteral("FirmwareVersion"), QStringLiteral("1.2"));
        // CurrentModeTypeSubject goes back to 0 because failureDialog,
        // unitRestartsAfterTheLastPacket and noFirmwareFile set it to 2.
        store->setIntValue(QStringLiteral("LockUnit"), 0);
        store->setIntValue(QStringLiteral("CurrentModeTypeSubject"), 0);
    }

    // What the user answers, with or without the right, and what follows.
    void entryPoint_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<quint32>("userRights");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message"); // the box after the confirmation, if any
        QTest::addColumn<bool>("sent");
        // Declining or closing the confirmation stops everything. Confirming with UserAccessRights
        // lacking bit 0x200 shows a warning and sends nothing. Confirming with that bit set sends
        // the file.
        QTest::newRow("declined") << "No" << 0x200u << false << QString() << false;
        QTest::newRow("closed") << "Close" << 0x200u << false << QString() << false;
        QTest::newRow("no right") << "Yes" << 0x1ffu << false
                                  << "No access right to upgrade firmware in User Mode." << false;
        QTest::newRow("confirmed with the right") << "Yes" << 0x200u << true << QString() << true;
    }
    void entryPoint()
    {
        QFETCH(QString, answer);
        QFETCH(quint32, userRights);
        QFETCH(bool, result);
        QFETCH(QString, message);
        QFETCH(bool, sent);
        // The rights value is the only store subject that changes between rows.
        m_device->subjectStore()->setUIntValue(QStringLiteral("UserAccessRights"), userRights);
        QStringList versions;
        // The three labels are read before answering, so the versions compared after the call are
        // those the dialog showed.
        zortest::whenModalShown("ConfirmUpgradeFirmwareDialog", [&](QDialog& dialog) {
            for (const char* name : {"unitNameLabel", "unitFirmwareVersionLabel", "fileFirmwareVersionLabel"})
                versions << dialog.findChild<QLabel*>(QLatin1String(name))->text();
            closingAction(answer)(dialog);
        });
        QString shown;
        // QPointer lets the watcher be deleted below only while it still exists.
        QPointer<QObject> boxWatch = zortest::whenModalShown("QMessageBox", [&](QDialog& box) {
            shown = box.windowTitle() + ": " + static_cast<QMessageBox&>(box).text();
            box.accept();
        });
        bool okDialog = false;
        QPointer<QObject> okWatch = zortest::whenModalShown("UpdateFirmwareOKDialog", [&](QDialog& dialog) {
            okDialog = dialog.windowTitle() == QLatin1String("Update Firmware OK");
            dialog.accept();
        });

        // The confirmation runs modally inside this call, so every handler above must be
        // registered before it.
        QCOMPARE(upgradeUnitFirmware(m_device), result);
        QCOMPARE(versions, QStringList({"Amp", "1.2", "1.3"}));
        // When the row expects no box, its watcher is deleted instead of being left registered.
        // Otherwise QTRY_COMPARE polls in case the box appears after the call has returned.
        if (message.isEmpty())
            delete boxWatch;
        else
            QTRY_COMPARE(shown, QStringLiteral("Warning: ") + message);
        if (sent) {
            // The OK dialog depends on the target's result, which arrives asynchronously, hence
            // the polling; the test file goes out as one packet.
            QTRY_VERIFY(okDialog);
            QCOMPARE(m_firmware.packets().size(), 1);
        } else {
            delete okWatch;
            // Delivers posted events so that any request queued by the call reaches the target
            // before the count is taken.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(m_firmware.requests().size(), 0);
        }
    }

    // The unit reports a failure, or no result comes in time: the Fail dialog, which
    // says so in the second case.
    void failureDialog_data()
    {
        // With -1 the target sends no result. The 200 ms timeout set below then runs out, and the
        // Fail dialog appends the no-result line.
        QTest::addColumn<int>("result"); // -1: none
        QTest::addColumn<QString>("text");
        const QString failed = QString::fromUtf8("Device firmware update failed\xef\xbc\x81");
        QTest::newRow("unit reports failure") << 1 << failed;
        QTest::newRow("no result") << -1 << failed + QStringLiteral("\nNo result came from the unit.");
    }
    void failureDialog()
    {
        QFETCH(int, result);
        QFETCH(QString, text);
        m_device->subjectStore()->setIntValue(QStringLiteral("CurrentModeTypeSubject"), 2);
        m_firmware.setResult(result);
        // Shortened so that the no-result row reaches the Fail dialog within QTRY_COMPARE's wait.
        FirmwareUpgrader::instance()->setResultTimeout(200);
        zortest::whenModalShown("ConfirmUpgradeFirmwareDialog", closingAction("Yes"));
        QString shown;
        zortest::whenModalShown("UpdateFirmwareFailDialog", [&](QDialog& dialog) {
            shown = dialog.findChild<QLabel*>(QStringLiteral("label"))->text();
            dialog.accept();
        });
        QVERIFY(upgradeUnitFirmware(m_device));
        QTRY_COMPARE(shown, text);
        // The upgrader is a singleton shared with later tests, so the default timeout is put back.
        FirmwareUpgrader::instance()->setResultTimeout(FirmwareUpgrader::kDefaultResultTimeoutMs);
    }

    // A unit that restarts after the last packet and comes back: the version it reports
    // against the file's ("fw_v1.3.zordfu") decides between the OK and the Fail dialog.
    void unitRestartsAfterTheLastPacket_data()
    {
        QTest::addColumn<QByteArray>("backWith");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the file's version") << QByteArray("1.3.0") << "UpdateFirmwareOKDialog";
        QTest::newRow("the old version") << QByteArray("1.2") << "UpdateFirmwareFailDialog";
    }
    void unitRestartsAfterTheLastPacket()
    {
        QFETCH(QByteArray, backWith);
        QFETCH(QString, dialog);
        m_device->subjectStore()->setIntValue(QStringLiteral("CurrentModeTypeSubject"), 2);
        // No result message is sent. The outcome depends only on the version in the whole-state
        // record the unit sends after it restarts.
        m_firmware.setResult(-1);
        m_firmware.setRestartAfterLastPacket(true, zortest::ScenarioFixture::wholeStateRecord(backWith));
        // The unit announces itself again once it is up: connected anew.
        connect(m_device, &Device::deviceStatusChanged, this, [this] {
            if (!m_device->status().online)
                QTimer::singleShot(0, m_device, [this] { m_device->connectIfUnconnected(); });
        });
        // The guard removes the connection and turns the restart off even when a check returns
        // early, so later tests get a unit that stays up.
        const auto cleanup = qScopeGuard([this] {
            disconnect(m_device, &Device::deviceStatusChanged, this, nullptr);
            m_firmware.setRestartAfterLastPacket(false);
        });
        zortest::whenModalShown("ConfirmUpgradeFirmwareDialog", closingAction("Yes"));
        QString shown;
        zortest::whenModalShown(dialog, [&](QDialog& result) {
            shown = result.objectName();
            result.accept();
        });
        QVERIFY(upgradeUnitFirmware(m_device));
        // The store's version is compared normalized, so "1.3.0" reads as 1.3, the file's version,
        // which is why that row expects the OK dialog.
        QTRY_COMPARE(shown, dialog);
        QVERIFY(m_device->status().online);
        QCOMPARE(m_device->subjectStore()->firmwareVersion(),
                 QVersionNumber::fromString(backWith).normalized());
    }

    // An offline unit: false, nothing shown.
    void offlineUnit()
    {
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:03:02");
        // This device has only a MAC and is never connected.
        Device* offline = m_manager.addDevice(info);
        QVERIFY(!upgradeUnitFirmware(offline));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // No firmware file: the box, the confirmation with no target version, the box again
    // on confirming; nothing is started, the result is true.
    void noFirmwareFile()
    {
        // The empty folder holds no firmware file. init points the folder back at m_dir before the
        // next test.
        QTemporaryDir empty;
        setFirmwareFolder(empty.path());
        m_device->subjectStore()->setIntValue(QStringLiteral("CurrentModeTypeSubject"), 2);
        int boxes = 0;
        QString target = QStringLiteral("unset");
        // The handlers are nested, each registered inside the one before it, so they match in
        // order: a box first, then the confirmation, then a second box raised on confirming.
        zortest::whenModalShown("QMessageBox", [&](QDialog& box) {
            ++boxes;
            box.accept();
            zortest::whenModalShown("ConfirmUpgradeFirmwareDialog", [&](QDialog& dialog) {
                target = dialog.findChild<QLabel*>(QStringLiteral("fileFirmwareVersionLabel"))->text();
                zortest::whenModalShown("QMessageBox", [&](QDialog& second) {
                    ++boxes;
                    second.accept();
                });
                closingAction("Yes")(dialog);
            });
        });
        QVERIFY(upgradeUnitFirmware(m_device));
        QCOMPARE(boxes, 2);
        // With no file, the label is emptied rather than left showing the form's own placeholder
        // text.
        QCOMPARE(target, QString());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_firmware.requests().size(), 0);
    }

private:
    // Declaration order matters: m_firmware is built from m_unit, so m_unit must come first, and
    // members are destroyed in reverse order.
    QTemporaryDir m_dir;
    SimulatedUnit m_unit;
    SimulatedFirmwareTarget m_firmware{m_unit};
    DeviceManager m_manager;
    Device* m_device = nullptr;
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
ZOR_TEST_MAIN(TestUnitFirmwareUpdate)
#include "tst_unitfirmwareupdate.moc"
