#pragma once

#include <QtGlobal>

// Meter block of a unit: a leading word (0 in every block built here) and 16 levels.
struct DeviceGainLevels
{
    static constexpr int LevelCount = 16;
    static constexpr float RestLevel = -80.0f;

    qint32 flag = 0;
    float levels[LevelCount] = {RestLevel, RestLevel, RestLevel, RestLevel, RestLevel, RestLevel,
                                RestLevel, RestLevel, RestLevel, RestLevel, RestLevel, RestLevel,
                                RestLevel, RestLevel, RestLevel, RestLevel};
};

// What the main window shows of a unit.
struct DeviceStatus
{
    DeviceGainLevels levels;
    bool online = false;
    bool output1Mute = false;
    bool output2Mute = false;
    bool locked = false;
    qint32 currentModeType = 0;
    quint32 lockedAccessRights = 0;
    quint32 userAccessRights = 0xFFFFFFFFu;
    quint32 adminAccessRights = 0;
    bool isPowerOff = false;

    bool isFullyMuted() const { return output1Mute && output2Mute; }
};
