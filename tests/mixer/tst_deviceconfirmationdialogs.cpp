/*
 * Tests for the confirmation and information dialogs: auto power down, clearing presets, locking,
 * powering off, power-on preset, firmware update and About. makeDialog builds each dialog from its
 * class name, and that name is also the objectName it must carry. The looks test pins title, size,
 * modality, widget geometry, label wrapping and buttons. The answers test closes each dialog every
 * way it allows and checks the exec() result. The remaining tests cover the value each dialog
 * hands back: clamping of the power-down delay, mapping between preset locations and combo items,
 * version-text formatting, and how the About dialog is filled from a MixerData record.
 * initTestCase sets the application version that the About tests expect.
 */
#include "DialogChecks.h"
#include "ModalDialogDriver.h"
#include "TestMain.h"
#include "firmware/ConfirmUpgradeFirmwareDialog.h"
#include "groups/widgets/PowerOffDialog.h"
#include "mixer/AboutDialog.h"
#include "mixer/AutoPowerDownDialog.h"
#include "mixer/ClearAllFactoryPresetsDialog.h"
#include "mixer/ClearAllUserPresetsDialog.h"
#include "mixer/LockUnitDialog.h"
#include "mixer/PresetPowerOnDialog.h"
#include "mixer/data/MixerData.h"
#include "store/DeviceInfo.h"
#include "store/SubjectStore.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

using zortest::child;
using zortest::execDriven;

namespace {

// The kind string is the dialog's class name, and looks() compares it with the objectName.
std::unique_ptr<QDialog> makeDialog(const QString& kind)
{
    if (kind == QLatin1String("AutoPowerDownDialog"))
        return std::make_unique<AutoPowerDownDialog>();
    if (kind == QLatin1String("ClearAllFactoryPresetsDialog"))
        return std::make_unique<ClearAllFactoryPresetsDialog>();
    if (kind == QLatin1String("ClearAllUserPresetsDialog"))
        return std::make_unique<ClearAllUserPresetsDialog>();
    if (kind == QLatin1String("LockUnitDialog"))
        return std::make_unique<LockUnitDialog>();
    if (kind == QLatin1String("PowerOffDialog"))
        return std::make_unique<PowerOffDialog>();
    // Built without a subject store, so every preset name in its list shows as Empty, as
    // presetList checks.
    if (kind == QLatin1String("PresetPowerOnDialog"))
        return std::make_unique<PresetPowerOnDialog>(nullptr);
    if (kind == QLatin1String("ConfirmUpgradeFirmwareDialog"))
        return std::make_unique<ConfirmUpgradeFirmwareDialog>();
    if (kind == QLatin1String("AboutDialog"))
        return std::make_unique<AboutDialog>();
    qFatal("unknown dialog %s", qPrintable(kind));
    return nullptr;
}

// Text of the QLabel with the given objectName; the lookup goes through the shared child helper.
QString labelText(QDialog& dialog, const char* name)
{
    return child<QLabel>(dialog, name)->text();
}

// Used both as a data value and as the test at the end of looks(): any other buttons value is
// taken as Yes|No.
const QString okCancel = QStringLiteral("Ok|Cancel");

} // namespace

class TestDeviceConfirmationDialogs : public QObject
{
    Q_OBJECT
private slots:
    // The About dialog shows the application version, so it is set before any test runs and "1.4"
    // is expected later.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.4")); }

    // With LabelTexts::Appended every entry gets a trailing text field, which stays empty for
    // widgets that are not labels, as in "buttonBox|60,130,261,32|".
    void looks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        // "Ok|Cancel", "Yes|No" or empty for no button box.
        QTest::addColumn<QString>("buttons");
        // "objectName|x,y,w,h|text" for the dialog's own widgets, in creation
        // order; text only for labels.
        QTest::addColumn<QStringList>("widgets");

        QTest::newRow("auto power down")
            << "AutoPowerDownDialog"
            << "Auto Power Down" << QSize(344, 171) << okCancel
            << QStringList{
                   "buttonBox|60,130,261,32|", "autoPowerDownSpinBox|30,90,131,24|",
                   "label_2|30,10,291,61|Set the delay time before the unit goes to standby when no signal "
                   "is present (mintues). A value of 0 disables Auto Power Down."};
        QTest::newRow("clear factory presets")
            << "ClearAllFactoryPresetsDialog"
            << "Clear All Factory Presets" << QSize(490, 123) << okCancel
            << QStringList{
                   "buttonBox|100,80,341,32|",
                   "label|10,40,471,16|All factory presets will be erased. This action can not be undone. "
                   "Continue?"};
        QTest::newRow("clear user presets")
            << "ClearAllUserPresetsDialog"
            << "Clear All User Presets" << QSize(459, 124) << okCancel
            << QStringList{
                   "buttonBox|80,80,341,32|",
                   "label|10,40,441,16|All user presets will be erased. This action can not be undone. "
                   "Continue?"};
        QTest::newRow("lock unit") << "LockUnitDialog"
                                   << "Lock Unit" << QSize(409, 133) << okCancel
                                   << QStringList{
                                          "buttonBox|50,90,341,32|",
                                          "label|10,20,401,41|The unit will be locked and can only be "
                                          "unlocked with the correct password (Hardware - Enter Password). "
                                          "Continue?"};
        QTest::newRow("power off") << "PowerOffDialog"
                                   << "Power Off" << QSize(372, 82) << okCancel
                                   << QStringList{"buttonBox|10,40,341,32|",
                                                  "label|50,10,281,20|Are you sure you want to power off?"};
        // The preset dialog creates its description label before its combo box, and the button box
        // comes first.
        QTest::newRow("power-on preset")
            << "PresetPowerOnDialog"
            << "Choose Preset" << QSize(355, 222) << okCancel
            << QStringList{
                   "buttonBox|30,180,301,32|",
                   "descriptionLabel|40,10,301,111|Choose the preset that will be recalled upon startup of "
                   "the device. Remember, any changes to the settings will be voided after power cycle of "
                   "the device and the original preset will be recalled again.",
                   "choosePresetComboBox|40,140,131,26|"};
        // The only row with Yes|No buttons. Its button box is created last and is smaller than the
        // others.
        QTest::newRow("firmware update")
            << "ConfirmUpgradeFirmwareDialog"
            << "Firmware Update" << QSize(362, 229) << "Yes|No"
            << QStringList{"helpLabel|30,70,311,91|The firmware of this unit should be updated to target "
                           "version. The "
                           "update process can have multiple steps; please do not power off the unit of "
                           "disconnect the "
                           "network until it is finished. Should the process fail, try again.",
                           "helpLabel_2|30,20,141,21|Unit firmware version: ",
                           "helpLabel_3|30,40,161,21|Target firmware version: ",
                           "unitFirmwareVersionLabel|210,20,151,21|Unit firmware version",
                           "fileFirmwareVersionLabel|210,40,151,21|firmware file version ",
                           "helpLabel_4|30,0,141,21|Unit Name: ",
                           "unitNameLabel|210,0,151,21|Unit Name",
                           "helpLabel_5|30,160,191,21|Update firmware?",
                           "buttonBox|145,190,171,24|"};
    }

    void looks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QString, buttons);
        QFETCH(QStringList, widgets);

        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        QCOMPARE(dialog->objectName(), kind);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(zortest::hasCloseButtonOnly(*dialog));

        // Only direct children are checked. A label wraps exactly when it is taller than 40
        // pixels, except in the firmware dialog, where every label wraps. For example, the
        // 20-pixel power-off label does not wrap, while the 41-pixel lock-unit label does.
        for (const auto* label : dialog->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            QCOMPARE(label->wordWrap(),
                     kind == QLatin1String("ConfirmUpgradeFirmwareDialog") || label->height() > 40);
        QCOMPARE(zortest::childWidgetLayout(*dialog, zortest::LabelTexts::Appended), widgets);

        // Every kind listed in looks has a button box; the About dialog has none and is checked
        // separately.
        const auto* box = child<QDialogButtonBox>(*dialog, "buttonBox");
        QCOMPARE(box->orientation(), Qt::Horizontal);
        QCOMPARE(box->standardButtons(), buttons == okCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                                             : QDialogButtonBox::Yes | QDialogButtonBox::No);
    }

    // Besides the application-modal setting checked in looks, the lock dialog also reports itself
    // as modal.
    void lockUnitIsModal()
    {
        LockUnitDialog dialog;
        QVERIFY(dialog.isModal());
    }

    // Six dialogs accept on Ok and reject on Cancel, Escape or the window's close button; each
    // gets four rows.
    void answers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        for (const char* kind :
             {"AutoPowerDownDialog", "ClearAllFactoryPresetsDialog", "ClearAllUserPresetsDialog",
              "LockUnitDialog", "PowerOffDialog", "PresetPowerOnDialog"}) {
            QTest::addRow("%s Ok", kind) << kind << "Ok" << int(QDialog::Accepted);
            QTest::addRow("%s Cancel", kind) << kind << "Cancel" << int(QDialog::Rejected);
            QTest::addRow("%s Escape", kind) << kind << "Escape" << int(QDialog::Rejected);
            QTest::addRow("%s close button", kind) << kind << "Close" << int(QDialog::Rejected);
        }
        // The firmware dialog answers Yes or No instead of Ok or Cancel.
        const char* firmware = "ConfirmUpgradeFirmwareDialog";
        QTest::addRow("%s Yes", firmware) << firmware << "Yes" << int(QDialog::Accepted);
        QTest::addRow("%s No", firmware) << firmware << "No" << int(QDialog::Rejected);
        QTest::addRow("%s Escape", firmware) << firmware << "Escape" << int(QDialog::Rejected);
        QTest::addRow("%s close button", firmware) << firmware << "Close" << int(QDialog::Rejected);
        // The About dialog has no button box, so closing the window is the only answer tested.
        QTest::addRow("AboutDialog close button") << "AboutDialog"
                                                  << "Close" << int(QDialog::Rejected);
    }

    void answers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(int, result);
        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        QCOMPARE(execDriven(*dialog, zortest::closingAction(how)), result);
    }

    // Enter does not erase presets: Cancel is the default button and has the focus, so
    // Enter closes the question at once as rejected.
    void enterKeepsPresets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("factory presets") << "ClearAllFactoryPresetsDialog";
        QTest::newRow("user presets") << "ClearAllUserPresetsDialog";
    }
    // A mistaken Enter must not confirm erasing the presets.
    void enterKeepsPresets()
    {
        QFETCH(QString, kind);
        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        const auto* box = child<QDialogButtonBox>(*dialog, "buttonBox");
        QString focused;
        bool openAfterEnter = true;
        // The action runs while the dialog is shown. It records which push button had the focus,
        // presses Return, and then records whether the dialog is still visible. If the focus is
        // not on a push button, focused stays empty and the check below fails.
        const int result = execDriven(*dialog, [&](QDialog& shown) {
            if (const auto* button = qobject_cast<QPushButton*>(shown.focusWidget()))
                focused = button->text();
            zortest::closingAction(QStringLiteral("Return"))(shown);
            openAfterEnter = shown.isVisible();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!openAfterEnter);
        // Both default flags are checked, so that a second default button cannot take over Return.
        QVERIFY(box->button(QDialogButtonBox::Cancel)->isDefault());
        QVERIFY(!box->button(QDialogButtonBox::Ok)->isDefault());
        QCOMPARE(focused, QStringLiteral("Cancel"));
    }

    // The spin box runs from 0 to 60; a given value outside that range is shown as the nearest
    // end.
    void autoPowerDown_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("shown");
        QTest::newRow("off") << 0 << 0;
        QTest::newRow("inside") << 25 << 25;
        QTest::newRow("maximum") << 60 << 60;
        QTest::newRow("above clamps to 60") << 75 << 60;
        QTest::newRow("below clamps to 0") << -5 << 0;
    }

    void autoPowerDown()
    {
        QFETCH(int, given);
        QFETCH(int, shown);
        AutoPowerDownDialog dialog;
        const auto* box = child<QSpinBox>(dialog, "autoPowerDownSpinBox");
        QCOMPARE(box->minimum(), 0);
        QCOMPARE(box->maximum(), 60);
        dialog.setValue(given);
        // Both the spin box and the dialog's own value() must agree on the clamped number.
        QCOMPARE(box->value(), shown);
        QCOMPARE(dialog.value(), shown);
    }

    // Typing a new delay and pressing Ok hands the typed value back.
    void autoPowerDownTyped()
    {
        AutoPowerDownDialog dialog;
        dialog.setValue(10);
        const int answer = execDriven(dialog, [](QDialog& d) {
            auto* box = child<QSpinBox>(d, "autoPowerDownSpinBox");
            // Selecting the text first makes the typed digits replace "10" rather than join it.
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("45"));
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
        });
        QCOMPARE(answer, int(QDialog::Accepted));
        QCOMPARE(dialog.value(), 45);
    }

    void presetList_data()
    {
        QTest::addColumn<bool>("withStore");
        QTest::newRow("names from the store") << true;
        QTest::newRow("no store") << false;
    }

    // The combo box holds 101 items: item 0 is Last Setting with data 255, and items 1 to 100 are
    // "n: name". A name missing from the store, or no store at all, shows as Empty.
    void presetList()
    {
        QFETCH(bool, withStore);
        SubjectStore store;
        store.setStringValue(QStringLiteral("Preset1Name"), QStringLiteral("Intro"));
        store.setStringValue(QStringLiteral("Preset100Name"), QStringLiteral("Finale"));
        PresetPowerOnDialog dialog(withStore ? &store : nullptr);
        const auto* box = child<QComboBox>(dialog, "choosePresetComboBox");

        QCOMPARE(box->count(), 101);
        QCOMPARE(box->itemText(0), QStringLiteral("Last Setting"));
        QCOMPARE(box->itemData(0), QVariant(255));
        QCOMPARE(box->itemText(1), withStore ? QStringLiteral("1: Intro") : QStringLiteral("1: Empty"));
        QCOMPARE(box->itemText(2), QStringLiteral("2: Empty")); // never received
        QCOMPARE(box->itemText(50), QStringLiteral("50: Empty"));
        QCOMPARE(box->itemText(100),
                 withStore ? QStringLiteral("100: Finale") : QStringLiteral("100: Empty"));
        // Only item 0 carries item data; preset items carry none, so a location must come from the
        // item's position.
        QVERIFY(!box->itemData(1).isValid());

        // Built once: a later rename does not show.
        store.setStringValue(QStringLiteral("Preset2Name"), QStringLiteral("Later"));
        QCOMPARE(box->itemText(2), QStringLiteral("2: Empty"));
    }

    // setValue takes a preset location from 0 to 99, which is shown as item location+1, or 255,
    // which is shown as item 0. value() gives the same number back.
    void presetMapping_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("255 is the last setting") << 255 << "Last Setting" << 255;
        QTest::newRow("location 0 is preset number 1") << 0 << "1: Intro" << 0;
        // Location 41 is item 42; no name was stored for it, so it shows "42: Empty".
        QTest::newRow("location 41") << 41 << "42: Empty" << 41;
        QTest::newRow("location 99 is preset number 100") << 99 << "100: Finale" << 99;
    }

    void presetMapping()
    {
        QFETCH(int, given);
        QFETCH(QString, shown);
        QFETCH(int, value);
        SubjectStore store;
        store.setStringValue(QStringLiteral("Preset1Name"), QStringLiteral("Intro"));
        store.setStringValue(QStringLiteral("Preset100Name"), QStringLiteral("Finale"));
        PresetPowerOnDialog dialog(&store);
        dialog.setValue(given);
        QCOMPARE(child<QComboBox>(dialog, "choosePresetComboBox")->currentText(), shown);
        QCOMPARE(dialog.value(), value);
    }

    // The start value always differs from the expected result, so the result can only come from
    // the item picked in the dialog.
    void presetChosen_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("value");
        // Item 0 gives 255, while items 1 to 100 give location item-1, so item 100 gives 99.
        QTest::newRow("last setting chosen") << 5 << 0 << 255;
        QTest::newRow("first preset chosen") << 255 << 1 << 0;
        QTest::newRow("last preset chosen") << 255 << 100 << 99;
    }

    void presetChosen()
    {
        QFETCH(int, start);
        QFETCH(int, item);
        QFETCH(int, value);
        PresetPowerOnDialog dialog(nullptr);
        dialog.setValue(start);
        const int answer = execDriven(dialog, [item](QDialog& d) {
            child<QComboBox>(d, "choosePresetComboBox")->setCurrentIndex(item);
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
        });
        QCOMPARE(answer, int(QDialog::Accepted));
        QCOMPARE(dialog.value(), value);
    }

    // Versions are shown with leading zeros removed from each segment and trailing zero segments
    // dropped, but never fewer than two segments. So "2" becomes "2.0", "1.02.3" becomes "1.2.3",
    // and "2.0.0" becomes "2.0".
    void firmwareVersions_data()
    {
        QTest::addColumn<QString>("unitVersion");
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QString>("unitShown");
        QTest::addColumn<QString>("fileShown");
        QTest::newRow("one number gains .0") << "2"
                                             << "3"
                                             << "2.0"
                                             << "3.0";
        QTest::newRow("leading zeros dropped") << "1.02.3"
                                               << "1.2.03"
                                               << "1.2.3"
                                               << "1.2.3";
        QTest::newRow("trailing zero segments dropped") << "1.4.0"
                                                        << "2.0.0"
                                                        << "1.4"
                                                        << "2.0";
    }

    void firmwareVersions()
    {
        QFETCH(QString, unitVersion);
        QFETCH(QString, fileVersion);
        QFETCH(QString, unitShown);
        QFETCH(QString, fileShown);
        ConfirmUpgradeFirmwareDialog dialog;
        // The unit name is passed through untouched, surrounding spaces included, while both
        // version texts are reformatted.
        dialog.setVersions(QStringLiteral(" Stage 1.0 "), unitVersion, fileVersion);
        QCOMPARE(labelText(dialog, "unitNameLabel"), QStringLiteral(" Stage 1.0 "));
        QCOMPARE(labelText(dialog, "unitFirmwareVersionLabel"), unitShown);
        QCOMPARE(labelText(dialog, "fileFirmwareVersionLabel"), fileShown);
    }

    // Before setDeviceInfo is called, the name label keeps its form text and the unit rows are
    // empty. The application version already shows, since it does not come from a unit.
    void aboutBeforeFilled()
    {
        AboutDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("AboutDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
        QCOMPARE(dialog.size(), QSize(451, 328));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QVERIFY(zortest::hasCloseButtonOnly(dialog));
        QVERIFY(!dialog.findChild<QDialogButtonBox*>());
        QCOMPARE(labelText(dialog, "deviceNameLabel"), QStringLiteral("ZOR"));
        QCOMPARE(labelText(dialog, "appVersionLabel"), QStringLiteral("1.4"));
        for (const char* name :
             {"SNLabel", "unitTypeLabel", "ipAddrLabel", "macAddrLabel", "firmwareVersionLabel",
              "mcuFirmwareVersionLabel", "dspFirmwareVersionLabel"})
            QVERIFY2(labelText(dialog, name).isEmpty(), name);
    }

    // deviceType 1 and 2 give model names, while 0 and 3 leave the type row empty. The MCU and DSP
    // versions follow the same formatting as the firmware dialog, so "3.10" keeps its segment 10.
    void aboutFilled_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("mcu");
        QTest::addColumn<QString>("dsp");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("mcuShown");
        QTest::addColumn<QString>("dspShown");
        QTest::newRow("ZOR-ONE") << 1 << "2"
                                 << "1.02.3"
                                 << "ZOR-ONE"
                                 << "2.0"
                                 << "1.2.3";
        QTest::newRow("ZOR-TWO") << 2 << "1.4.0"
                                 << "3.10"
                                 << "ZOR-TWO"
                                 << "1.4"
                                 << "3.10";
        QTest::newRow("unknown model 0") << 0 << "1.1"
                                         << "1.1"
                                         << ""
                                         << "1.1"
                                         << "1.1";
        QTest::newRow("unknown model 3") << 3 << "1.1"
                                         << "1.1"
                                         << ""
                                         << "1.1"
                                         << "1.1";
    }

    void aboutFilled()
    {
        QFETCH(int, deviceType);
        QFETCH(QString, mcu);
        QFETCH(QString, dsp);
        QFETCH(QString, model);
        QFETCH(QString, mcuShown);
        QFETCH(QString, dspShown);

        // data keeps only a pointer to info, so info must stay alive while the dialog reads it;
        // both live until the end of this test.
        DeviceInfo info;
        info.mac = QStringLiteral("00:11:22:33:44:55");
        info.name = QStringLiteral("Stage Left");
        info.ip = QStringLiteral("127.0.0.1");
        info.deviceType = quint16(deviceType);
        MixerData data;
        data.deviceInfo = &info;
        data.deviceSystemConfigData.deviceId = QStringLiteral("SN-0042");
        data.deviceSystemConfigData.mcuFirmwareVersion = mcu;
        data.deviceSystemConfigData.dspFirmwareVersion = dsp;
        AboutDialog dialog;
        dialog.setDeviceInfo(&data);

        QCOMPARE(labelText(dialog, "deviceNameLabel"), QStringLiteral("Stage Left"));
        QCOMPARE(labelText(dialog, "SNLabel"), QStringLiteral("SN-0042"));
        QCOMPARE(labelText(dialog, "unitTypeLabel"), model);
        QCOMPARE(labelText(dialog, "ipAddrLabel"), QStringLiteral("127.0.0.1"));
        QCOMPARE(labelText(dialog, "macAddrLabel"), QStringLiteral("00:11:22:33:44:55"));
        // The firmware row shows the MCU version, so it and the MCU row carry the same text.
        QCOMPARE(labelText(dialog, "firmwareVersionLabel"), mcuShown);
        QCOMPARE(labelText(dialog, "mcuFirmwareVersionLabel"), mcuShown);
        QCOMPARE(labelText(dialog, "dspFirmwareVersionLabel"), dspShown);
        QCOMPARE(labelText(dialog, "appVersionLabel"), QStringLiteral("1.4"));
    }

    // Before any unit is shown the record points at none: the unit rows keep the form's texts.
    void aboutWithoutUnit()
    {
        MixerData data;
        data.deviceSystemConfigData.deviceId = QStringLiteral("SN-0042");
        AboutDialog dialog;
        dialog.setDeviceInfo(&data);
        // Neither the record without a unit nor a null record fills the unit rows. The serial
        // number set on data above must therefore not appear, and the name row falls back to the
        // form's text.
        dialog.setDeviceInfo(nullptr);
        QCOMPARE(labelText(dialog, "deviceNameLabel"), QStringLiteral("ZOR"));
        QCOMPARE(labelText(dialog, "SNLabel"), QString());
        QCOMPARE(labelText(dialog, "appVersionLabel"), QStringLiteral("1.4"));
    }
};

ZOR_TEST_MAIN(TestDeviceConfirmationDialogs)
#include "tst_deviceconfirmationdialogs.moc"
