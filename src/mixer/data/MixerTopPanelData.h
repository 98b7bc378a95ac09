#pragma once

#include <QString>
#include <cstdint>

// What the mixer window's top panel shows of the unit.
struct MixerTopPanelData
{
    bool isPowerOff = false;
    QString deviceName;
    int32_t temperature = 0;
    QString currentPresetName;
    // 0 to 99, shown as preset number 1 to 100.
    int32_t currentPresetIndex = 0;
    bool aesToAnalog = false;
    // False also clears both links.
    bool operatingMode = true;
};
