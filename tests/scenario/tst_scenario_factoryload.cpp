#include "MenuTestSupport.h"
#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "ScenarioMixer.h"
#include "SimulatedPresetMemory.h"
#include "TestMain.h"
#include "mixer/MixerWindow.h"
#include "protocol/ICmdSender.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::choosePath;
using zortest::hexBytes;
using zortest::ModalScript;
using zortest::ScenarioFixture;
using zortest::SimulatedFrame;
using zortest::SimulatedPresetMemory;
using zortest::Step;

namespace {

constexpr int kSource = 0; // developer mode: makes the files
constexpr int kTarget = 2; // administrator mode: loads them

// The source unit's hardware configuration as it sends it: name "Factory Amp", modes
// (administrator current, administrator password "admin"), power-on preset 4,
// read-only range 2, locked / user / administrator rights 0x7ff.
QByteArray sourceHardware()
{
    return hexBytes("466163746f727920416d70 0000000000"
                    "00000000 00000000 01000000"
                    "00000000 00000000000000000000000000000000"
                    "01000000 61646d696e0000000000000000000000"
                    "02000000 00000000000000000000000000000000"
                    "00000000 00000000 00000000 00000000 00000000 04000000 02000000 00000000"
                    "ff070000 ff070000 ff070000 00000000");
}

// The models dialog with only the named model moved to the supported side.
Step supportOnly(const QString& model)
{
    return [model](QDialog& dialog) {
        auto* available = dialog.findChild<QTableWidget*>(QStringLiteral("availableModesTableWidget"));
        const QList<QTableWidgetItem*> found = available->findItems(model, Qt::MatchExactly);
        if (found.size() != 1) {
            dialog.reject();
            return;
        }
        available->clearSelection();
        available->selectRow(found.first()->row());
        dialog.findChild<QPushButton*>(QStringLiteral("addSelectedModeButton"))->click();
        zortest::clickStandardButton(dialog, QDialogButtonBox::Ok);
    };
}

Step supportBoth()
{
    return [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("addAllModesButton"))->click();
        zortest::clickStandardButton(dialog, QDialogButtonBox::Ok);
    };
}

Ui_MixerWindow* ui()
{
    return ScenarioFixture::mixerWindow()->ui();
}

QByteArray header(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(16).toHex() : QByteArray();
}

QString name16(const QByteArray& record)
{
    return QString::fromLatin1(record.mid(4, 16).constData());
}

} // namespace

Q_DECLARE_METATYPE(zortest::Step)

// Amp 1 in developer mode makes factory files of its presets (locations 1 and 5) and its
// hardware configuration; Amp 3 in administrator mode loads them through the File menu.
class TestScenarioFactoryLoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_source.fill({0, 4});
        m_source.setHardwareConfig(sourceHardware());
        m_target.setPreset(4, SimulatedPresetMemory::presetRecord(4, QStringLiteral("Old 4")));
        m_target.setPreset(7, SimulatedPresetMemory::presetRecord(7, QStringLiteral("Keep 7")));
        zortest::prepareMixerUnits(m_scenario, zortest::mixerStateRecord(2), 5);
        m_scenario.unit(kTarget).setAttributeReply(Uid(25, 0, 0, 0), zortest::mixerStateRecord(1));
        QVERIFY(m_folder.isValid());
        QVERIFY(m_scenario.startWithCarbonCopyGroup());
        QVERIFY(zortest::openLoadedMixer(m_scenario, kSource));
    }

    void createFactoryFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Step>("models");
        QTest::addColumn<QByteArray>("headerHex");
        // "ZOR\0", version, kind 2 (factory file), model mask.
        QTest::newRow("both models") << "both.factory" << supportBoth()
                                     << QByteArray("5a4f5200000000010200000003000000");
        QTest::newRow("ZOR-TWO only") << "two.factory" << supportOnly(QStringLiteral("ZOR-TWO"))
                                      << QByteArray("5a4f5200000000010200000002000000");
    }

    void createFactoryFiles()
    {
        QFETCH(QString, file);
        QFETCH(Step, models);
        QFETCH(QByteArray, headerHex);
        QCOMPARE(ui()->loadFactoryFileAction->text(), QStringLiteral("Create Factory File"));
        const QString path = m_folder.filePath(file);
        ModalScript script({models, choosePath(path)});
        ui()->loadFactoryFileAction->trigger();
        QTRY_COMPARE(script.seen,
                     QStringList({"CreateFactoryDialog", "QFileDialog", " | Create factory file succeed."}));
        QCOMPARE(header(path), headerHex);
    }

    // Every preset of the file to its own location, each after the previous one was
    // acknowledged, then the hardware configuration, the recall and the refresh.
    void loadsOnAdministratorUnit()
    {
        QVERIFY(m_scenario.returnToMainWindow());
        QVERIFY(zortest::openLoadedMixer(m_scenario, kTarget));
        QVERIFY(ui()->loadFactoryFileAction->isVisible());
        QCOMPARE(ui()->loadFactoryFileAction->text(), QStringLiteral("Load Factory File"));

        // The unit answers late: each command must wait for the acknowledgement before it.
        m_target.setReplyDelay(50);
        QStringList order;
        zortest::SimulatedUnit& unit = m_scenario.unit(kTarget);
        QObject context;
        connect(&unit, &zortest::SimulatedUnit::frameReceived, &context,
                [this, &order](const SimulatedFrame& frame) {
                    const quint16 code = frame.controlCode();
                    if (frame.frameType == 3 && (code == 20 || code == 23 || code == 4 || code == 18))
                        order << QStringLiteral("%1 after %2 acks").arg(code).arg(m_target.acksSent());
                    if (frame.frameType == 2 && frame.uidBytes() == hexBytes("19000000"))
                        order << QStringLiteral("SynDeviceInit after %1 acks").arg(m_target.acksSent());
                });
        unit.clearReceived();

        ModalScript script({choosePath(m_folder.filePath(QStringLiteral("both.factory")))});
        ui()->loadFactoryFileAction->trigger();
        QTRY_COMPARE(script.seen, QStringList({"QFileDialog", " | Load factory file succeed."}));
        QTRY_COMPARE(order, QStringList({"20 after 0 acks", "20 after 1 acks", "23 after 2 acks",
                                         "4 after 3 acks", "SynDeviceInit after 3 acks", "18 after 3 acks"}));

        QList<QByteArray> frames;
        for (const SimulatedFrame& frame : unit.frames()) {
            if ((frame.frameType == 3 && frame.controlCode() != 1) || frame.frameType == 2)
                frames << frame.raw;
        }
        QVERIFY(frames.size() >= 6);
        // Command 20: the 1428 record bytes as the source unit held them.
        const QByteArray head20 = hexBytes("02aa01aa a0050000 0300 0000 00000000 1400 0000");
        QCOMPARE(frames[0].left(20), head20);
        QCOMPARE(frames[0].mid(20, 1428), m_source.preset(0));
        QCOMPARE(frames[0].mid(20, 4), hexBytes("0a100090")); // begin mask
        QCOMPARE(frames[0].mid(20 + 20, 4), hexBytes("00000000"));
        QCOMPARE(frames[1].left(20), head20);
        QCOMPARE(frames[1].mid(20, 1428), m_source.preset(4));
        QCOMPARE(frames[1].mid(20 + 20, 4), hexBytes("04000000"));
        QCOMPARE(frames[2], hexBytes("02aa01aa 94000000 0300 0000 00000000 1700 0000") + sourceHardware() +
                                hexBytes("52000000 23011111"));
        // The preset shown as current (location 0) is recalled.
        QCOMPARE(frames[3],
                 hexBytes("02aa01aa 10000000 0300 0000 00000000 0400 0000 00000000 04000000 23011111"));
        QCOMPARE(frames[4], hexBytes("02aa01aa 0c000000 0200 0000 00000000 19000000 00000000 23011111"));
        QCOMPARE(frames[5], hexBytes("02aa01aa 0c000000 0300 0000 00000000 1200 0000 12000000 23011111"));

        // The unit holds the file's presets at their locations, keeps the others, and
        // has the file's hardware configuration.
        QCOMPARE(m_target.preset(0), m_source.preset(0));
        QCOMPARE(m_target.preset(4), m_source.preset(4));
        QCOMPARE(name16(m_target.preset(4)), QStringLiteral("Preset 4"));
        QCOMPARE(name16(m_target.preset(7)), QStringLiteral("Keep 7"));
        QVERIFY(m_target.isOccupied(7));
        QCOMPARE(m_target.hardwareConfig(), sourceHardware());
        // The name of the file is taken over at once.
        QCOMPARE(m_scenario.device(kTarget)->info().name, QStringLiteral("Factory Amp"));
        QVERIFY(ScenarioFixture::mixerWindow()->windowTitle().contains(QStringLiteral("Factory Amp")));
        m_target.setReplyDelay(0);
    }

    // A file for the other model only is refused and nothing reaches the unit.
    void refusesOtherModel()
    {
        zortest::SimulatedUnit& unit = m_scenario.unit(kTarget);
        unit.clearReceived();
        const int restored = m_target.restoredCount();
        ModalScript script({choosePath(m_folder.filePath(QStringLiteral("two.factory")))});
        ui()->loadFactoryFileAction->trigger();
        QTRY_COMPARE(
            script.seen,
            QStringList({"QFileDialog",
                         "Warning | This factory file is for ZOR-TWO, can't be used on this device."}));
        // A marker behind anything the refusal might have sent.
        m_scenario.device(kTarget)->cmdSender()->sendGetAllPresetNameCommand();
        QTRY_VERIFY(ScenarioFixture::hasControl(unit, 18));
        QVERIFY(!ScenarioFixture::hasControl(unit, 20));
        QVERIFY(!ScenarioFixture::hasControl(unit, 23));
        QVERIFY(!ScenarioFixture::hasControl(unit, 4));
        QCOMPARE(m_target.restoredCount(), restored);
    }

private:
    ScenarioFixture m_scenario;
    SimulatedPresetMemory m_source{m_scenario.unit(kSource)};
    SimulatedPresetMemory m_target{m_scenario.unit(kTarget)};
    QTemporaryDir m_folder;
};

ZOR_TEST_MAIN(TestScenarioFactoryLoad)
#include "tst_scenario_factoryload.moc"
