#pragma once

#include <QString>

// The mixer window's top panel.
class IMixerTopPanelDataListener
{
public:
    virtual void onIsPowerOffChanged(bool powerOff) = 0;
    virtual void onDeviceNameChanged(const QString& name) = 0;
    virtual void onTemperatureChanged(int temperature) = 0;
    virtual void onCurrentPresetIndexChanged(int index) = 0;
    virtual void onCurrentPresetNameChanged(const QString& name) = 0;
    // number is the preset number of the key (1 to 100 for the unit's presets).
    virtual void onPresetNameChanged(int number, const QString& name) = 0;
    virtual void onAESToAnalogChanged(bool on) = 0;
    virtual void onOperatingModeChanged(bool on) = 0;

protected:
    ~IMixerTopPanelDataListener() = default;
};
