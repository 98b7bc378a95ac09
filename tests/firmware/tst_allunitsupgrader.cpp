/*
 * Runs AllUnitsUpgrader against simulated units and checks what it shows and sends. initTestCase
 * writes a single firmware file into a temporary folder and makes that the firmware folder for
 * every slot. The totals slot builds a DeviceManager from a string of one-letter unit kinds and
 * answers the confirmation dialog with Ok. It records the status dialog's text whenever a unit
 * receives the upgrade request, then compares those lines, the final totals and the packets each
 * unit received. nothingToDo checks that a declined confirmation, or a list with only demo units,
 * sends nothing and opens no status dialog.
 */
#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "SimulatedFirmwareTarget.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "firmware/AllUnitsUpgrader.h"
#include "firmware/FirmwareFile.h"
#include "firmware/UpdateAllUnitsFirmwareStatusDialog.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

using zortest::closingAction;
using zortest::hexBytes;
using zortest::ScenarioFixture;
using zortest::SimulatedFirmwareTarget;
using zortest::SimulatedUnit;

namespace {

// One simulated unit and its firmware side.
struct Unit
{
    // sim is declared before firmware, so it is already constructed when firmware is built on it;
    // swapping the two declarations would break this.
    Unit()
        : firmware(sim)
    {}
    SimulatedUnit sim;
    SimulatedFirmwareTarget firmware;
};

} // namespace

// Every real unit in turn, the status lines and the totals.
class TestAllUnitsUpgrader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The file's version comes from its name, so every run here offers 2.1, which nothingToDo
        // reads back from the dialog.
        QFile file(m_dir.filePath("fw_v2.1.zordfu"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A 12-byte header followed by 1500 payload bytes makes two packets, 1024 and 476 bytes,
        // which is why totals expects exactly two packets per reached unit.
        file.write(hexBytes("01 00 00 00 02 00 00 00 03 00 00 00") + QByteArray(1500, 'f'));
        file.close();
        // m_dir lives as long as the test object, so the folder stays valid for every slot.
        setFirmwareFolder(m_dir.path());
    }

    void statusTexts()
    {
        // The arguments are the total, succeeded, failed and offline counts, in the order the
        // expected text shows them.
        QCOMPARE(AllUnitsUpgrader::totalStatusText(3, 2, 0, 1),
                 QStringLiteral("Total 3 devices:\n\t2 succeed.\n\t0 failed.\n\t1 offline."));
        QCOMPARE(AllUnitsUpgrader::updatingStatusText(QStringLiteral("Amp 3"), 3, 3),
                 QStringLiteral("Amp 3 is updating ( 3 of 3 devices) ..."));
    }

    // Each letter one real unit in list order: s succeeds, f reports failure, o is
    // offline, d drops its link during its run (on the request), x is a demo unit; after
    // the last packet r restarts and comes back with the file's version, v restarts and
    // comes back with its old version, n neither answers nor comes back.
    void totals_data()
    {
        QTest::addColumn<QString>("units");
        QTest::addColumn<QStringList>("updating");
        QTest::addColumn<QString>("totals");
        // Each unit is named "Amp" plus its list position, so one number serves for both the name
        // and the position, as long as no demo unit comes before it.
        const auto line = [](int n, int of) {
            return QStringLiteral("Amp %1 is updating ( %1 of %2 devices) ...").arg(n).arg(of);
        };
        // The offline unit gets no request and so no line, but it still counts in the total and
        // keeps its place: the third unit is "3 of 3".
        QTest::newRow("second offline") << "sos" << QStringList{line(1, 3), line(3, 3)}
                                        << "Total 3 devices:\n\t2 succeed.\n\t0 failed.\n\t1 offline.";
        QTest::newRow("all succeed") << "sss" << QStringList{line(1, 3), line(2, 3), line(3, 3)}
                                     << "Total 3 devices:\n\t3 succeed.\n\t0 failed.\n\t0 offline.";
        QTest::newRow("one fails, the next goes on")
            << "fs" << QStringList{line(1, 2), line(2, 2)}
            << "Total 2 devices:\n\t1 succeed.\n\t1 failed.\n\t0 offline.";
        // No request reaches either unit, so no status line is ever captured.
        QTest::newRow("all offline") << "oo" << QStringList()
                                     << "Total 2 devices:\n\t0 succeed.\n\t0 failed.\n\t2 offline.";
        QTest::newRow("drop counts as failed") << "ds" << QStringList{line(1, 2), line(2, 2)}
                                               << "Total 2 devices:\n\t1 succeed.\n\t1 failed.\n\t0 offline.";
        // It comes back reporting 2.1, which matches the version in the file's name.
        QTest::newRow("restart, back with the new version")
            << "rs" << QStringList{line(1, 2), line(2, 2)}
            << "Total 2 devices:\n\t2 succeed.\n\t0 failed.\n\t0 offline.";
        QTest::newRow("restart, back with the old version")
            << "vs" << QStringList{line(1, 2), line(2, 2)}
            << "Total 2 devices:\n\t1 succeed.\n\t1 failed.\n\t0 offline.";
        // No result reply and no restart: the run waits out the result timeout, counts the unit as
        // failed, and then goes on to the next one.
        QTest::newRow("no result in time, the next goes on")
            << "ns" << QStringList{line(1, 2), line(2, 2)}
            << "Total 2 devices:\n\t1 succeed.\n\t1 failed.\n\t0 offline.";
        // Demo units leave both the total and the numbering, while the name keeps the list
        // position: Amp 2 is "1 of 1".
        QTest::newRow("demo units are no part")
            << "xsx" << QStringList{QStringLiteral("Amp 2 is updating ( 1 of 1 devices) ...")}
            << "Total 1 devices:\n\t1 succeed.\n\t0 failed.\n\t0 offline.";
    }
    void totals()
    {
        QFETCH(QString, units);
        QFETCH(QStringList, updating);
        QFETCH(QString, totals);

        DeviceManager manager;
        // Holding each Unit through a unique_ptr keeps it at one address while the vector grows,
        // because the connections below use its members as context objects.
        std::vector<std::unique_ptr<Unit>> sims;
        QStringList seen;
        AllUnitsUpgrader upgrader(&manager);
        // A one-millisecond pause between packets keeps each run short.
        upgrader.setPacketInterval(1);
        // Long enough for a restarting unit to come back, short enough for a silent one.
        upgrader.setResultTimeout(zortest::timeout(2500));
        for (int i = 0; i < units.size(); ++i) {
            const QChar kind = units.at(i);
            sims.push_back(std::make_unique<Unit>());
            Unit& unit = *sims.back();
            QVERIFY(unit.sim.listen());
            DeviceInfo info;
            info.mac = QStringLiteral("02:00:00:00:01:%1").arg(i);
            info.name = QStringLiteral("Amp %1").arg(i + 1);
            info.ip = SimulatedUnit::address();
            info.port = unit.sim.port();
            info.isDemo = kind == QLatin1Char('x');
            Device* device = manager.addDevice(info);
            // A ten-minute heartbeat interval keeps heartbeat traffic out of the run.
            device->networkController()->setHeartbeatInterval(600000);
            if (kind == QLatin1Char('f'))
                unit.firmware.setResult(3);
            if (kind == QLatin1Char('r') || kind == QLatin1Char('v') || kind == QLatin1Char('n'))
                unit.firmware.setResult(-1);
            if (kind == QLatin1Char('r') || kind == QLatin1Char('v')) {
                unit.firmware.setRestartAfterLastPacket(
                    true, ScenarioFixture::wholeStateRecord(kind == QLatin1Char('r') ? "2.1" : "2.0.9"));
                // It announces itself again once it is up: connected anew.
                connect(device, &Device::deviceStatusChanged, &unit.sim, [device] {
                    // The reconnect only follows a drop to offline, and it is posted, so
                    // connecting does not run inside the status-change signal itself.
                    if (!device->status().online)
                        QTimer::singleShot(0, device, [device] { device->connectIfUnconnected(); });
                });
            }
            // The text is captured as each request arrives, so seen lists the units in the order
            // they were reached; units never sent a request add nothing.
            connect(&unit.firmware, &SimulatedFirmwareTarget::requestReceived, this,
                    [&seen, &upgrader] { seen << upgrader.statusDialog()->statusText(); });
            // Dropped before the last packet: a failure at once. (Dropped after it, the
            // unit would be waited for.)
            if (kind == QLatin1Char('d'))
                unit.firmware.setDropOnRequest(true);
            // Units of these kinds are never connected: o stays offline, and x is left out of the
            // run anyway.
            if (kind == QLatin1Char('o') || kind == QLatin1Char('x'))
                continue;
            device->connectIfUnconnected();
            QVERIFY(unit.sim.waitForConnected());
            QTRY_VERIFY(device->status().online);
        }

        QSignalSpy finished(&upgrader, &AllUnitsUpgrader::finished);
        // The handler must be registered before startUpgrade, because the confirmation dialog is
        // shown during that call.
        zortest::whenModalShown("UpdateAllUnitsFirmwareDialog", closingAction("Ok"));
        upgrader.startUpgrade();
        // The ten-second budget covers the n row's 2.5-second wait for a result.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, zortest::timeout(10000));
        QCOMPARE(seen, updating);
        QCOMPARE(upgrader.statusDialog()->statusText(), totals);
        QVERIFY(upgrader.statusDialog()->isVisible());
        QVERIFY(!upgrader.isRunning());
        for (int i = 0; i < units.size(); ++i) {
            // Every unit that got the whole file holds both packets. A d unit dropped on its
            // request, and o and x units never got one.
            const bool reached = QStringLiteral("sfrvn").contains(units.at(i));
            if (reached)
                QCOMPARE(sims[i]->firmware.packets().size(), 2);
            else if (units.at(i) != QLatin1Char('d'))
                QCOMPARE(sims[i]->firmware.requests().size(), 0);
        }
    }

    // Declined, or no real unit at all: nothing is sent and no status dialog opens.
    void nothingToDo_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("withUnit");
        QTest::newRow("declined") << "Cancel" << true;
        // The only unit is a demo unit, so Ok still leaves nothing to upgrade.
        QTest::newRow("no real units") << "Ok" << false;
    }
    void nothingToDo()
    {
        QFETCH(QString, answer);
        QFETCH(bool, withUnit);
        DeviceManager manager;
        Unit unit;
        QVERIFY(unit.sim.listen());
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:02:01");
        info.ip = SimulatedUnit::address();
        info.port = unit.sim.port();
        info.isDemo = !withUnit;
        Device* device = manager.addDevice(info);
        device->connectIfUnconnected();
        QVERIFY(unit.sim.waitForConnected());
        // The unit is connected in both rows, so any request that was sent would reach it.
        QTRY_VERIFY(device->status().online);

        AllUnitsUpgrader upgrader(&manager);
        QString version;
        zortest::whenModalShown("UpdateAllUnitsFirmwareDialog", [&](QDialog& dialog) {
            // The label is read before the dialog is answered, which shows that the dialog
            // displays the version parsed from the file name.
            version = dialog.findChild<QLabel*>(QStringLiteral("fileFirmwareVersionLabel"))->text();
            closingAction(answer)(dialog);
        });
        upgrader.startUpgrade();
        QCOMPARE(version, QStringLiteral("2.1"));
        QVERIFY(!upgrader.statusDialog());
        QVERIFY(!upgrader.isRunning());
        // Posted events are flushed so that any send queued by startUpgrade would have happened
        // before requests are counted.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(unit.firmware.requests().size(), 0);
    }

private:
    QTemporaryDir m_dir;
};

ZOR_TEST_MAIN(TestAllUnitsUpgrader)
#include "tst_allunitsupgrader.moc"
