#pragma once

#include "mixer/data/IMixerTopPanelDataListener.h"
#include "store/IOutputMuteDataListener.h"

#include <QString>
#include <QVector>
#include <cstdint>

class Device;
class MixerData;
class QComboBox;
class QPushButton;
class Ui_MixerWindow;
struct MixerTopPanelData;

// The mixer window's top panel: power, output mutes, unit name, online state, address,
// temperature, the unit's presets, AES to analog, the operating mode (repeated on four
// pages) and the four unit choosers. Values from the unit arrive through the two
// listener interfaces and are shown without sending; the user's changes go out through
// the set helpers and the unit objects.
class MixerTopPanelUiController : public IOutputMuteDataListener, public IMixerTopPanelDataListener
{
public:
    MixerTopPanelUiController(Ui_MixerWindow* ui, MixerData* mixerData);
    MixerTopPanelUiController(const MixerTopPanelUiController&) = delete;
    MixerTopPanelUiController& operator=(const MixerTopPanelUiController&) = delete;
    virtual ~MixerTopPanelUiController();

    void onOutput1MuteChanged(bool muted) override;
    void onOutput2MuteChanged(bool muted) override;

    void onIsPowerOffChanged(bool powerOff) override;
    void onDeviceNameChanged(const QString& name) override;
    void onTemperatureChanged(int temperature) override;
    void onCurrentPresetIndexChanged(int index) override;
    void onCurrentPresetNameChanged(const QString& name) override;
    void onPresetNameChanged(int number, const QString& name) override;
    void onAESToAnalogChanged(bool on) override;
    void onOperatingModeChanged(bool on) override;

    // Every panel widget from the record and the current unit.
    void updateUi();
    void setTopPanelEnabled(bool enabled);
    // Lists every real unit in the four choosers and selects the current one.
    void fillLinkedDevicesComboBoxes();
    // The unit name to the current unit only.
    void sendDeviceName();

    // Presets on the unit.
    void storeDevicePreset(int location, const QString& name);
    void sendStorePresetToGroup(const QByteArray& message);
    // Shows the refusal and returns false when the rights word does not allow the recall.
    bool checkRecallAccessRights(uint32_t rights, bool empty);
    void recallDevicePresetOnGroup(int location);

    // "<name> (<MAC>)".
    static QString displayText(const Device* device);

private:
    void connectWidgets();
    void onPowerClicked(bool powerOff);
    void onOutputMuteClicked(int output, bool muted);
    void onDeviceNameEntered();
    void onAesToAnalogClicked(bool on);
    void onOperatingModeToggled(int button, bool on);
    void onLinkedDeviceChosen(int chooser);
    void onStoreClicked();
    void onRecallClicked();
    void onRecallCompleted();

    void refreshPowerButton();
    void refreshOnlineLabel();
    void refreshIpLabel();
    void refreshOperatingModeButtons();
    void selectCurrentDevice();
    void refreshChosenDeviceText();

    Ui_MixerWindow* m_ui;
    MixerData* m_mixerData;
    MixerTopPanelData* m_topPanelData;
    QVector<QPushButton*> m_operatingModeButtons;
    QVector<QComboBox*> m_linkedDevicesComboBoxes;
};
