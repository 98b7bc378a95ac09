#include "FormActions.h"
#include "MenuTestSupport.h"
#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "ScenarioMixer.h"
#include "TestMain.h"
#include "mixer/MixerWindow.h"
#include "store/MixerGlobals.h"

#include "ui_MixerWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::ModalScript;
using zortest::ScenarioFixture;
using zortest::Step;

namespace {

const QByteArray kAdminPassword("Stage42");

// A file dialog given the path to type, then Return.
Step typePath(const QString& path)
{
    return [path](QDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog.reject();
            return;
        }
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

Ui_MixerWindow* ui()
{
    return ScenarioFixture::mixerWindow()->ui();
}

// The control frames of a unit as "<code>:<payload hex>".
QStringList controlFrames(const zortest::SimulatedUnit& unit, quint16 code)
{
    QStringList frames;
    for (const zortest::SimulatedFrame& frame : unit.framesOfType(3)) {
        if (frame.controlCode() == code)
            frames << QStringLiteral("%1:%2").arg(code).arg(
                QString::fromLatin1(frame.controlPayload().toHex()));
    }
    return frames;
}

} // namespace

// Three units in user mode with the administrator password "Stage42", "Rack" = Amp 1 +
// Amp 2 as a carbon copy, Amp 1 shown in the mixer window: the administrator mode
// entered through the Hardware menu, a preset file saved and opened through the File
// menu, a preset stored on the unit and recalled through the top panel.
class TestScenarioMixerModes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        zortest::prepareMixerUnits(m_scenario, zortest::mixerStateRecord(0, kAdminPassword));
        QVERIFY(m_scenario.startWithCarbonCopyGroup());
        QVERIFY(zortest::openLoadedMixer(m_scenario, 0));
    }

    // The password opens the administrator mode on Amp 1 and on Amp 2, which has the same
    // password; the title names the mode and the administrator's menu items appear.
    void enterAdminMode()
    {
        const QString plainTitle = QStringLiteral("Amp 1 (%1)").arg(ScenarioFixture::mac(0));
        QCOMPARE(ScenarioFixture::mixerWindow()->windowTitle(), plainTitle);
        QVERIFY(!ui()->configurUserAccessRightsAction->isVisible());
        QVERIFY(ui()->changePasswordAction->isVisible());

        m_scenario.clearReceived();
        QString modeTitle;
        ModalScript script(
            {zortest::typeAndAccept({QString::fromLatin1(kAdminPassword)}), [&modeTitle](QDialog& dialog) {
                 modeTitle = dialog.windowTitle();
                 zortest::clickStandardButton(dialog, QDialogButtonBox::Ok);
             }});
        QVERIFY(ui()->enterPasswordAction->isVisible());
        ui()->enterPasswordAction->trigger();
        QCOMPARE(script.seen, QStringList({"EnterPasswordDialog", "UserModeDialog"}));
        QCOMPARE(modeTitle, QStringLiteral("Admin Mode"));

        QCOMPARE(ScenarioFixture::mixerWindow()->windowTitle(),
                 plainTitle + QStringLiteral(" (Administrator)"));
        QVERIFY(ui()->configurUserAccessRightsAction->isVisible());
        // "LockUnit" {19, 0, 0, 1} off, then "CurrentModeTypeSubject" {23, 0, 0, 0} = 1.
        const QStringList frames{"13000001:00000000", "17000000:01000000"};
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(0)), frames);
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(1)), frames);
        QCOMPARE(ScenarioFixture::setFrames(m_scenario.unit(2)), QStringList());
    }

    // A wrong password changes nothing and says so.
    void wrongPasswordRefused()
    {
        m_scenario.clearReceived();
        const QString title = ScenarioFixture::mixerWindow()->windowTitle();
        ModalScript script({zortest::typeAndAccept({QStringLiteral("nope")})});
        ui()->enterPasswordAction->trigger();
        QCOMPARE(script.seen, QStringList({"EnterPasswordDialog", "Enter Pasword | Invalid password!"}));
        QCOMPARE(ScenarioFixture::mixerWindow()->windowTitle(), title);
        QCOMPARE(ScenarioFixture::setFrames(m_scenario.unit(0)), QStringList());
    }

    // Saved: a preset-file container; opened after a change: the saved value comes back
    // in the window and goes to both members.
    void savePresetFileAndOpenIt()
    {
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("scenario.zorpreset"));
        QVERIFY(zortest::showPage(3));
        zortest::enterLevel("output1LevelSpinBox", "-7.5")(*ScenarioFixture::mixerWindow());
        QVERIFY(ui()->saveAction->isVisible());
        {
            ModalScript script({typePath(path)});
            ui()->saveAction->trigger();
            QCOMPARE(script.seen, QStringList{"QFileDialog"});
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // "ZOR\0", version, kind 1 (preset file), model 3 (both models).
        QCOMPARE(file.read(16).toHex(), QByteArray("5a4f5200000000010100000003000000"));
        file.close();

        zortest::enterLevel("output1LevelSpinBox", "-20")(*ScenarioFixture::mixerWindow());
        m_scenario.clearReceived();
        {
            ModalScript script({typePath(path)});
            ui()->openAction->trigger();
            QCOMPARE(script.seen,
                     QStringList({"QFileDialog", "Load Local Preset | Preset file successfully loaded."}));
        }
        QCOMPARE(ui()->output1LevelSpinBox->value(), -7.5);
        // "Output1LevelControl" {13, 0, 0, 0} = -7.5.
        QTRY_VERIFY(ScenarioFixture::setFrames(m_scenario.unit(0)).contains("0d000000:0000f0c0"));
        QTRY_VERIFY(ScenarioFixture::setFrames(m_scenario.unit(1)).contains("0d000000:0000f0c0"));
        QCOMPARE(ScenarioFixture::setFrames(m_scenario.unit(2)), QStringList());
    }

    // A name typed without an extension is saved with ".zorpreset", which Open lists.
    void savedNameGetsTheExtension()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString typed = QDir(folder.path()).filePath(QStringLiteral("mypreset"));
        {
            ModalScript script({typePath(typed)});
            ui()->saveAction->trigger();
            QCOMPARE(script.seen, QStringList{"QFileDialog"});
        }
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("*.zorpreset")}, QDir::Files),
                 QStringList{"mypreset.zorpreset"});
        QVERIFY(!QFile::exists(typed));
    }

    // The top panel stores the settings as preset 5 "Show" on both members, then recalls it.
    void storeAndRecallOnUnit()
    {
        m_scenario.clearReceived();
        ui()->presetComboBox->setCurrentIndex(4);
        zortest::typeName("presetNameLineEdit", "Show")(*ScenarioFixture::mixerWindow());
        {
            ModalScript script({zortest::answer("Ok")});
            QTest::mouseClick(ui()->deviceStoreButton, Qt::LeftButton);
            QCOMPARE(script.seen, QStringList{"StoreOnDeviceDialog"});
        }
        QCOMPARE(ui()->presetComboBox->itemText(4), QStringLiteral("5: Show"));
        // Control 2: the name in 16 bytes, then the location 4.
        const QStringList stored{"2:53686f77000000000000000000000000"
                                 "04000000"};
        QTRY_COMPARE(controlFrames(m_scenario.unit(0), 2), stored);
        QTRY_COMPARE(controlFrames(m_scenario.unit(1), 2), stored);

        {
            ModalScript script({zortest::answer("Ok")});
            QTest::mouseClick(ui()->deviceRecallButton, Qt::LeftButton);
            QCOMPARE(script.seen, QStringList{"RecallOnDeviceDialog"});
        }
        // Control 4 with the location.
        QTRY_COMPARE(controlFrames(m_scenario.unit(0), 4), QStringList{"4:04000000"});
        QTRY_COMPARE(controlFrames(m_scenario.unit(1), 4), QStringList{"4:04000000"});
        QCOMPARE(controlFrames(m_scenario.unit(2), 2) + controlFrames(m_scenario.unit(2), 4), QStringList());
    }

private:
    ScenarioFixture m_scenario;
};

ZOR_TEST_MAIN(TestScenarioMixerModes)
#include "tst_scenario_mixermodes.moc"
