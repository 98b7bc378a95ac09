#include "MenuTestSupport.h"
#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "ScenarioMixer.h"
#include "SimulatedPresetMemory.h"
#include "TestMain.h"
#include "mixer/MixerWindow.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"

#include "ui_MixerWindow.h"

#include <QAction>
#include <QTemporaryDir>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::choosePath;
using zortest::hexBytes;
using zortest::ModalScript;
using zortest::ScenarioFixture;
using zortest::SimulatedPresetMemory;
using zortest::Step;

namespace {

// The unit's preset passwords "unitA" and "unitD", locked word 0x107, user word 0x23f,
// admin word 0x7ff, as the whole state (bytes 20 to 67) and a preset record (bytes 24 to
// 71) hold them.
const char* const kUnitAccess = "756e6974410000000000000000000000"
                                "756e6974440000000000000000000000"
                                "07010000 3f020000 ff070000 00000000";

} // namespace

// Three units in administrator mode, Amp 1 shown in the mixer window with its own preset
// passwords and preset rights words: Restore Presets of a file that brings others.
class TestScenarioRestoreRights : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QByteArray state = zortest::mixerStateRecord(1);
        state.replace(20, 48, hexBytes(kUnitAccess));
        zortest::prepareMixerUnits(m_scenario, state);
        QVERIFY(m_folder.isValid());
        QVERIFY(m_scenario.start());
        QVERIFY(m_scenario.discoverUnits());
        QVERIFY(zortest::openLoadedMixer(m_scenario, 0));
    }

    // The record stored carries the unit's passwords and each of its words in its own slot.
    void restoreKeepsUnitRights()
    {
        PresetData file;
        file["CurrentPresetIndex"].value = QVariant(qint32(30));
        file["CurrentPresetName"].value = QStringLiteral("Hall");
        file["PresetAdminPassword"].value = QStringLiteral("evil");
        file["PresetDeveloperPassword"].value = QStringLiteral("evil2");
        file["PresetAdminAccessRights"].value = 0xA1A2A3A4u;
        file["PresetLockedAcessRights"].value = 0xB1B2B3B4u;
        file["PresetUserAccessRights"].value = 0xC1C2C3C4u;
        QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(m_folder.filePath("30_Hall.zorpreset"),
                                                                   file.toBytes(), PRESET_FILE, 3));

        Ui_MixerWindow* ui = ScenarioFixture::mixerWindow()->ui();
        QVERIFY(ui->restorePresetsAction->isVisible());
        ModalScript script({choosePath(m_folder.path()), zortest::answer("Ok")});
        ui->restorePresetsAction->trigger();
        QTRY_COMPARE(script.seen, QStringList({"QFileDialog", "restorePresetsSucessDialog"}));
        QCOMPARE(m_memory.restoredCount(), 1);
        const QByteArray record = m_memory.preset(30);
        QCOMPARE(record.mid(4, 16).toHex(), hexBytes("48616c6c000000000000000000000000").toHex());
        QCOMPARE(record.mid(24, 48).toHex(' '), hexBytes(kUnitAccess).toHex(' '));
    }

private:
    ScenarioFixture m_scenario;
    SimulatedPresetMemory m_memory{m_scenario.unit(0)};
    QTemporaryDir m_folder;
};

ZOR_TEST_MAIN(TestScenarioRestoreRights)
#include "tst_scenario_restorerights.moc"
