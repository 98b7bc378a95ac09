/*
 * Drives the mixer window's top panel. The constructor wires the buttons, the name field, the four
 * operating-mode buttons and the four unit choosers. Values arriving from the unit (the
 * on...Changed handlers) go into the panel record m_topPanelData and the widgets, while user
 * clicks become subject writes and Device status updates, also for linked units in the current
 * unit's groups. Widgets are set from the record under QSignalBlocker, so a refresh does not come
 * back as a user change. currentDevice is read on each call and may be null; the handlers check it
 * before use, and updateUi redraws the whole panel from the record.
 */
#include "mixer/MixerTopPanelUiController.h"

#include "firmware/FirmwareFile.h"
#include "firmware/UnitFirmwareUpdate.h"
#include "groups/model/GroupManager.h"
#include "groups/widgets/PowerOffDialog.h"
#include "mainwindow/widgets/IWindowsManager.h"
#include "mixer/Logging.h"
#include "mixer/MixerWindow.h"
#include "mixer/data/MixerData.h"
#include "store/ILinkController.h"
#include "store/IOutputMuteController.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_MixerWindow.h"

#include <QMessageBox>
#include <QSignalBlocker>

namespace {

void setChecked(QAbstractButton* button, bool checked)
{
    // Blocking keeps setChecked from emitting toggled, which would otherwise run
    // onOperatingModeToggled and write subjects again.
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

void restLevels(DeviceStatus& status)
{
    // Sets every meter level to the rest level; this is used when a unit powers off.
    for (float& level : status.levels.levels)
        level = DeviceGainLevels::RestLevel;
}

} // namespace

MixerTopPanelUiController::MixerTopPanelUiController(Ui_MixerWindow* ui, MixerData* mixerData)
    : m_ui(ui)
    , m_mixerData(mixerData)
    , m_topPanelData(&mixerData->mixerTopPanelData)
    , m_operatingModeButtons{ui->operatingModeButton1, ui->operatingModeButton2, ui->operatingModeButton3,
                             ui->operatingModeButton4}
    , m_linkedDevicesComboBoxes{ui->linkedDevicesComboBox1, ui->linkedDevicesComboBox2,
                                ui->linkedDevicesComboBox3, ui->linkedDevicesComboBox4}
{
    connectWidgets();
}

MixerTopPanelUiController::~MixerTopPanelUiController() = default;

QString MixerTopPanelUiController::displayText(const Device* device)
{
    // The text has the form "name (mac)". It is used both to fill the choosers and to find the
    // current unit in them by exact match, so the two uses must produce identical text.
    return device->info().name + QStringLiteral(" (") + device->info().mac + QStringLiteral(")");
}

void MixerTopPanelUiController::connectWidgets()
{
    Ui_MixerWindow* ui = m_ui;
    QObject::connect(ui->globalButton, &QPushButton::clicked, ui->globalButton, [] {
        if (IWindowsManager* windows = MixerWindow::windowsManager())
            windows->showGlobalWindow();
        else
            qCDebug(lcMixer) << "MixerTopPanelUiController: no window manager";
    });
    QObject::connect(DeviceManager::instance(), &DeviceManager::deviceStatusChanged, ui->onlineLabel,
                     [this](Device* device) {
                         if (device != currentDevice)
                             return;
                         refreshOnlineLabel();
                         refreshIpLabel();
                     });
    QObject::connect(ui->powerOnButton, &QPushButton::clicked, ui->powerOnButton,
                     [this](bool checked) { onPowerClicked(checked); });
    QObject::connect(ui->opMute1Button, &QPushButton::clicked, ui->opMute1Button,
                     [this](bool checked) { onOutputMuteClicked(1, checked); });
    QObject::connect(ui->opMute2Button, &QPushButton::clicked, ui->opMute2Button,
                     [this](bool checked) { onOutputMuteClicked(2, checked); });
    QObject::connect(ui->deviceNameLineEdit, &QLineEdit::returnPressed, ui->deviceNameLineEdit,
                     [this] { onDeviceNameEntered(); });
    QObject::connect(ui->deviceStoreButton, &QPushButton::clicked, ui->deviceStoreButton,
                     [this] { onStoreClicked(); });
    QObject::connect(ui->deviceRecallButton, &QPushButton::clicked, ui->deviceRecallButton,
                     [this] { onRecallClicked(); });
    QObject::connect(ui->computerStoreButton, &QPushButton::clicked, ui->computerStoreButton,
                     [] { MixerWindow::instance()->saveLocalPresetFile(); });
    QObject::connect(ui->computerRecallButton, &QPushButton::clicked, ui->computerRecallButton,
                     [] { MixerWindow::instance()->openLocalPresetFile(); });
    QObject::connect(ui->aesToAnalogButton, &QPushButton::clicked, ui->aesToAnalogButton,
                     [this](bool checked) { onAesToAnalogClicked(checked); });
    for (int i = 0; i < m_operatingModeButtons.size(); ++i) {
        QPushButton* button = m_operatingModeButtons.at(i);
        // toggled also fires on programmatic changes, which is why every refresh goes through the
        // signal-blocking setChecked helper.
        QObject::connect(button, &QPushButton::toggled, button,
                         [this, i](bool checked) { onOperatingModeToggled(i, checked); });
    }
    for (int i = 0; i < m_linkedDevicesComboBoxes.size(); ++i) {
        QComboBox* chooser = m_linkedDevicesComboBoxes.at(i);
        QObject::connect(chooser, QOverload<int>::of(&QComboBox::currentIndexChanged), chooser,
                         [this, i](int) { onLinkedDeviceChosen(i); });
    }
}

// ---- values from the unit

void MixerTopPanelUiController::onOutput1MuteChanged(bool)
{
    // The flag argument is ignored; the button shows whatever isOutput1Muted() reports now.
    setChecked(m_ui->opMute1Button, isOutput1Muted());
}

void MixerTopPanelUiController::onOutput2MuteChanged(bool)
{
    setChecked(m_ui->opMute2Button, isOutput2Muted());
}

// The record, button and label are updated even when there is no current unit. On power-off the
// Device's levels are reset to rest. In both directions they are re-reported through
// onLevelsReceived so that the meters redraw.
void MixerTopPanelUiController::onIsPowerOffChanged(bool powerOff)
{
    m_topPanelData->isPowerOff = powerOff;
    refreshPowerButton();
    refreshOnlineLabel();
    if (!currentDevice)
        return;
    DeviceStatus& status = currentDevice->status();
    status.isPowerOff = powerOff;
    if (powerOff)
        restLevels(status);
    currentDevice->onLevelsReceived(&status.levels);
}

void MixerTopPanelUiController::onDeviceNameChanged(const QString& name)
{
    m_topPanelData->deviceName = name;
    m_ui->deviceNameLineEdit->setText(name);
    refreshChosenDeviceText();
}

void MixerTopPanelUiController::onTemperatureChanged(int temperature)
{
    m_topPanelData->temperature = temperature;
    m_ui->tempLabel->setText(QString::number(temperature) + QStringLiteral(" %"));
}

void MixerTopPanelUiController::onCurrentPresetIndexChanged(int index)
{
    // The index is stored before showCurrentPresetIndex runs.
    m_topPanelData->currentPresetIndex = index;
    MixerWindow::instance()->showCurrentPresetIndex();
}

void MixerTopPanelUiController::onCurrentPresetNameChanged(const QString& name)
{
    m_topPanelData->currentPresetName = name;
    m_ui->presetNameLineEdit->setText(name);
}

void MixerTopPanelUiController::onPresetNameChanged(int number, const QString& name)
{
    MixerWindow::instance()->setPresetItemName(number, name);
}

void MixerTopPanelUiController::onAESToAnalogChanged(bool on)
{
    m_topPanelData->aesToAnalog = on;
    setChecked(m_ui->aesToAnalogButton, on);
}

void MixerTopPanelUiController::onOperatingModeChanged(bool on)
{
    m_topPanelData->operatingMode = on;
    // When the operating mode goes off, any input or output link is cleared in the link
    // controller. Unlike onOperatingModeToggled, no InputLink or OutputLink subjects are written
    // here.
    if (!on && linkController) {
        if (linkController->isInputLinked())
            linkController->setInputLinked(false);
        if (linkController->isOutputLinked())
            linkController->setOutputLinked(false);
    }
    refreshOperatingModeButtons();
    MixerWindow::instance()->refreshModeAndRights();
}

// ---- refreshing

void MixerTopPanelUiController::updateUi()
{
    refreshPowerButton();
    setChecked(m_ui->opMute1Button, isOutput1Muted());
    setChecked(m_ui->opMute2Button, isOutput2Muted());
    m_ui->deviceNameLineEdit->setText(m_topPanelData->deviceName);
    refreshOnlineLabel();
    refreshIpLabel();
    m_ui->tempLabel->setText(QString::number(m_topPanelData->temperature) + QStringLiteral(" %"));
    m_ui->presetNameLineEdit->setText(m_topPanelData->currentPresetName);
    setChecked(m_ui->aesToAnalogButton, m_topPanelData->aesToAnalog);
    // selectCurrentDevice runs before refreshChosenDeviceText, because the latter renames
    // whichever item is selected.
    selectCurrentDevice();
    refreshChosenDeviceText();
    refreshOperatingModeButtons();
}

void MixerTopPanelUiController::refreshPowerButton()
{
    // A checked power button means powered off, the same convention onPowerClicked receives.
    setChecked(m_ui->powerOnButton, m_topPanelData->isPowerOff);
}

void MixerTopPanelUiController::refreshOnlineLabel()
{
    QString text;
    // Offline is tested first, so a unit that is missing or offline never shows StandBy; only an
    // online unit that is powered off does.
    if (!currentDevice || !currentDevice->status().online)
        text = QStringLiteral("<font color='red'>OFFLINE</font>");
    else if (currentDevice->status().isPowerOff)
        text = QStringLiteral("<font color='red'>StandBy</font>");
    else
        text = QStringLiteral("<font color='cyan'>ONLINE</font>");
    m_ui->onlineLabel->setText(text);
}

void MixerTopPanelUiController::refreshIpLabel()
{
    const bool online = currentDevice && currentDevice->status().online;
    // The IP address is shown only while the current unit is online.
    m_ui->ipAdressLabel->setText(online ? currentDevice->info().ip
                                        : QStringLiteral("<font color='white'>Offline</font>"));
}

void MixerTopPanelUiController::refreshOperatingModeButtons()
{
    // All four buttons carry the same checked state, so they behave as one switch.
    for (QPushButton* button : qAsConst(m_operatingModeButtons))
        setChecked(button, m_topPanelData->operatingMode);
}

void MixerTopPanelUiController::setTopPanelEnabled(bool enabled)
{
    Ui_MixerWindow* ui = m_ui;
    // globalButton is not in this list, so it stays enabled when the panel is disabled.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->powerOnButton), static_cast<QWidget*>(ui->opMute1Button),
          static_cast<QWidget*>(ui->opMute2Button), static_cast<QWidget*>(ui->deviceNameLineEdit),
          static_cast<QWidget*>(ui->deviceStoreButton), static_cast<QWidget*>(ui->deviceRecallButton),
          static_cast<QWidget*>(ui->computerStoreButton), static_cast<QWidget*>(ui->computerRecallButton),
          static_cast<QWidget*>(ui->aesToAnalogButton), static_cast<QWidget*>(ui->presetComboBox),
          static_cast<QWidget*>(ui->presetNameLineEdit)})
        widget->setEnabled(enabled);
    for (int i = 0; i < m_operatingModeButtons.size(); ++i) {
        m_operatingModeButtons.at(i)->setEnabled(enabled);
        m_linkedDevicesComboBoxes.at(i)->setEnabled(enabled);
    }
}

// ---- unit choosers

void MixerTopPanelUiController::fillLinkedDevicesComboBoxes()
{
    const QList<Device*> devices = DeviceManager::instance()->devices();
    for (QComboBox* chooser : qAsConst(m_linkedDevicesComboBoxes)) {
        // Blocked so that clearing and refilling does not run onLinkedDeviceChosen. Demo units are
        // left out, and each item's data holds the MAC that onLinkedDeviceChosen looks up.
        const QSignalBlocker blocker(chooser);
        chooser->clear();
        for (const Device* device : devices) {
            if (!device->info().isDemo)
                chooser->addItem(displayText(device), device->info().mac);
        }
    }
    selectCurrentDevice();
}

void MixerTopPanelUiController::selectCurrentDevice()
{
    for (QComboBox* chooser : qAsConst(m_linkedDevicesComboBoxes)) {
        const QSignalBlocker blocker(chooser);
        // With no unit or a demo unit, the choosers show no selection. findText returns -1 when
        // the text is not found, for example after a rename the list has not caught up with, and
        // that also clears the selection.
        if (!currentDevice || currentDevice->info().isDemo)
            chooser->setCurrentIndex(-1);
        else
            chooser->setCurrentIndex(chooser->findText(displayText(currentDevice), Qt::MatchExactly));
    }
}

void MixerTopPanelUiController::refreshChosenDeviceText()
{
    if (!currentDevice)
        return;
    for (QComboBox* chooser : qAsConst(m_linkedDevicesComboBoxes)) {
        const QSignalBlocker blocker(chooser);
        // Rewrites the selected item so that a rename shows up; choosers with no selection are
        // left alone.
        if (chooser->currentIndex() >= 0)
            chooser->setItemText(chooser->currentIndex(), displayText(currentDevice));
    }
}

void MixerTopPanelUiController::onLinkedDeviceChosen(int chooserIndex)
{
    QComboBox* chooser = m_linkedDevicesComboBoxes.at(chooserIndex);
    const QString mac = chooser->currentData().toString();
    Device* device = DeviceManager::instance()->findDevice(mac);
    // An unknown MAC or an offline unit only shows a message. An online unit with a firmware
    // update pending goes to the upgrade instead of being shown.
    if (device && device->status().online) {
        if (isFirmwareUpdateAvailable(device))
            onUpgradeFirmwareAction(device);
        else
            MixerWindow::instance()->showDevice(device);
    } else {
        QMessageBox::information(nullptr, QStringLiteral("Device"), QStringLiteral("The device is OFFLINE"),
                                 QMessageBox::Ok);
    }
    // The choosers are reset to the current unit in every case, so a pick never stays visible on
    // its own.
    selectCurrentDevice();
}

// ---- the user's changes

void MixerTopPanelUiController::onPowerClicked(bool powerOff)
{
    // Only powering off asks for confirmation. If the user refuses, the button is redrawn from the
    // record, which still holds the old state.
    if (powerOff) {
        PowerOffDialog dialog;
        if (dialog.exec() != QDialog::Accepted) {
            refreshPowerButton();
            return;
        }
    }
    m_topPanelData->isPowerOff = powerOff;
    setSubjectUInt(QStringLiteral("IsPowerOff"), powerOff ? 1u : 0u);
    refreshOnlineLabel();
    GroupManager* groups = MixerWindow::groupManager();
    if (!currentDevice || !groups)
        return;
    // Linked units get their status and levels set directly on their Device objects, with the same
    // rest-level reset on power-off.
    const QVector<Device*> units = groups->linkedDevices(currentDevice);
    for (Device* unit : units) {
        DeviceStatus& status = unit->status();
        status.isPowerOff = powerOff;
        if (powerOff)
            restLevels(status);
        unit->onStatusChanged();
        unit->onLevelsReceived(&status.levels);
    }
}

void MixerTopPanelUiController::onOutputMuteClicked(int output, bool muted)
{
    // With no mute controller the click is ignored. Any output other than 1 is treated as output
    // 2.
    if (!outputMuteController)
        return;
    if (output == 1) {
        outputMuteController->setOutput1Muted(muted);
        // The subject is written with the value read back from the controller after the change,
        // not with the clicked flag.
        setSubjectUInt(QStringLiteral("Output1Mute"), isOutput1Muted() ? 1u : 0u);
        applyOutput1MuteToGroup(muted);
    } else {
        outputMuteController->setOutput2Muted(muted);
        setSubjectUInt(QStringLiteral("Output2Mute"), isOutput2Muted() ? 1u : 0u);
        applyOutput2MuteToGroup(muted);
    }
}

void MixerTopPanelUiController::onDeviceNameEntered()
{
    // The record takes the new name even when there is no current unit. Otherwise the name is set
    // on the Device, sent, and then shown in the title and the chooser.
    m_topPanelData->deviceName = m_ui->deviceNameLineEdit->text();
    if (!currentDevice)
        return;
    currentDevice->setName(m_topPanelData->deviceName);
    sendDeviceName();
    currentDevice->onStatusChanged();
    MixerWindow::instance()->updateWindowTitle();
    refreshChosenDeviceText();
}

void MixerTopPanelUiController::sendDeviceName()
{
    qCDebug(lcMixer) << "sendDeviceName";
    if (currentDevice)
        currentDevice->setStringValue(QStringLiteral("DeviceName"), m_topPanelData->deviceName);
}

void MixerTopPanelUiController::onAesToAnalogClicked(bool on)
{
    m_topPanelData->aesToAnalog = on;
    setSubjectUInt(QStringLiteral("AESToAnalog"), on ? 1u : 0u);
}

void MixerTopPanelUiController::onOperatingModeToggled(int button, bool)
{
    // The value comes from the clicked button's checked state, not from the toggled argument. The
    // other buttons follow through the signal-blocked refresh, so this handler does not run again
    // for them.
    const bool mode = m_operatingModeButtons.at(button)->isChecked();
    m_topPanelData->operatingMode = mode;
    if (!mode && linkController) {
        if (isInputLinked()) {
            linkController->setInputLinked(false);
            // Each link cleared here is written back as a subject with the controller's new value,
            // unlike the path in onOperatingModeChanged.
            setSubjectUInt(QStringLiteral("InputLink"), isInputLinked() ? 1u : 0u);
        }
        if (isOutputLinked()) {
            linkController->setOutputLinked(false);
            setSubjectUInt(QStringLiteral("OutputLink"), isOutputLinked() ? 1u : 0u);
        }
    }
    refreshOperatingModeButtons();
    MixerWindow::instance()->refreshModeAndRights();
    setSubjectUInt(QStringLiteral("OperatingMode"), mode ? 1u : 0u);
    if (!currentDevice)
        return;
    currentDevice->info().mode = mode;
    currentDevice->onStatusChanged();
    GroupManager* groups = MixerWindow::groupManager();
    if (!groups)
        return;
    const QList<GroupLinkInfo> infos = groups->linkInfos(currentDevice);
    // Group members whose link info has OperatingMode linked get the mode set on their Device
    // directly.
    for (const GroupLinkInfo& info : infos) {
        if (!info.device || !info.isItemLinked(QStringLiteral("OperatingMode")))
            continue;
        info.device->info().mode = mode;
        info.device->onStatusChanged();
    }
}
