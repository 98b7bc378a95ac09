#include "MenuTestSupport.h"
#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "ScenarioMixer.h"
#include "SimulatedPresetMemory.h"
#include "TestMain.h"
#include "mixer/MixerWindow.h"

#include "ui_MixerWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::choosePath;
using zortest::ModalScript;
using zortest::ScenarioFixture;
using zortest::SimulatedPresetMemory;
using zortest::Step;

namespace {

Ui_MixerWindow* ui()
{
    return ScenarioFixture::mixerWindow()->ui();
}

QByteArray header(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(16).toHex() : QByteArray();
}

} // namespace

// Three units in developer mode, "Rack" = Amp 1 + Amp 2, Amp 1 with presets at locations 1
// and 5 shown in the mixer window: its presets backed up and restored, and a factory
// file made of them, through the File menu.
class TestScenarioMixerPresets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_memory.fill({0, 4});
        zortest::prepareMixerUnits(m_scenario, zortest::mixerStateRecord(2), 5);
        QVERIFY(m_folder.isValid());
        QVERIFY(m_scenario.startWithCarbonCopyGroup());
        QVERIFY(zortest::openLoadedMixer(m_scenario, 0));
    }

    // One preset file per occupied location, in a new folder of the chosen one.
    void backupPresets()
    {
        ModalScript script({choosePath(m_folder.path()), zortest::answer("Ok")});
        QVERIFY(ui()->backupPresetsAction->isVisible());
        ui()->backupPresetsAction->trigger();
        QTRY_COMPARE(script.seen.size(), 2);
        QCOMPARE(script.seen, QStringList({"QFileDialog", "BackupPresetsSucessDialog"}));
        const QStringList folders = QDir(m_folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        QVERIFY(folders.first().startsWith(QLatin1String("Backup_")));
        m_backup = QDir(m_folder.path()).filePath(folders.first());
        QCOMPARE(QDir(m_backup).entryList(QDir::Files, QDir::Name),
                 QStringList({"01_Preset 0.zorpreset", "05_Preset 4.zorpreset"}));
        // "ZOR\0", version, kind 1 (preset file), model 3.
        QCOMPARE(header(m_backup + "/05_Preset 4.zorpreset"), QByteArray("5a4f5200000000010100000003000000"));
    }

    // The backed-up presets go back into the emptied memory at their own locations.
    void restorePresets()
    {
        QVERIFY(!m_backup.isEmpty());
        const QByteArray saved = m_memory.preset(4);
        m_memory.clear(0);
        m_memory.clear(4);
        ModalScript script({choosePath(m_backup), zortest::answer("Ok")});
        ui()->restorePresetsAction->trigger();
        QTRY_VERIFY(!script.seen.isEmpty() && script.seen.size() >= 2);
        QCOMPARE(script.seen.first(), QStringLiteral("QFileDialog"));
        QTRY_COMPARE(m_memory.restoredCount(), 2);
        QVERIFY(m_memory.isOccupied(0));
        QVERIFY(m_memory.isOccupied(4));
        QCOMPARE(m_memory.preset(4).mid(4, 16), saved.mid(4, 16));
    }

    // Developer mode offers "Create Factory File": the models asked, the file chosen,
    // the presets and the hardware configuration read into a factory file.
    void createFactoryFile()
    {
        QCOMPARE(ui()->loadFactoryFileAction->text(), QStringLiteral("Create Factory File"));
        const QString path = QDir(m_folder.path()).filePath(QStringLiteral("rack.zorfactory"));
        const Step bothModels = [](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("addAllModesButton"))->click();
            zortest::clickStandardButton(dialog, QDialogButtonBox::Ok);
        };
        ModalScript script({bothModels, choosePath(path), zortest::answer("Ok")});
        ui()->loadFactoryFileAction->trigger();
        QTRY_VERIFY(QFile::exists(path));
        QTRY_COMPARE(script.seen,
                     QStringList({"CreateFactoryDialog", "QFileDialog", " | Create factory file succeed."}));
        // Kind 2: a factory file.
        QCOMPARE(header(path).mid(0, 8), QByteArray("5a4f5200"));
        QCOMPARE(header(path).mid(16, 8), QByteArray("02000000"));
    }

private:
    ScenarioFixture m_scenario;
    SimulatedPresetMemory m_memory{m_scenario.unit(0)};
    QTemporaryDir m_folder;
    QString m_backup;
};

ZOR_TEST_MAIN(TestScenarioMixerPresets)
#include "tst_scenario_mixerpresets.moc"
