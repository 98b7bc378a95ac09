#pragma once

#include "store/DeviceStatus.h"

#include <QTimer>
#include <array>

class Device;
class DeviceManager;
class QAudioLevel;
class Ui_MixerWindow;

// The mixer window's 32 level meters. They show the 16 levels of the unit open in the
// mixer window, smoothed on a 20 ms refresh tick: a rising level closes three quarters
// of the gap per tick, a falling one a fifth. The first level report of the open unit
// starts the tick, which then runs for good; further reports leave a running tick
// alone, so the meters keep moving however fast the unit reports.
class AudioLevelUiController : public QTimer
{
public:
    static constexpr int kMeterCount = 32;
    static constexpr int kRefreshInterval = 20; // ms

    // Builds the meters in the form's placeholders and listens to the manager's level
    // reports (the program's manager when none is given).
    explicit AudioLevelUiController(Ui_MixerWindow* ui, DeviceManager* deviceManager = nullptr);
    ~AudioLevelUiController() override;

    // Smoothed levels back to -80 dB; the meters follow at the next updateMeters.
    void resetLevels();
    // Each meter gets its smoothed level.
    void updateMeters();

    // One refresh tick: one smoothing step toward the open unit's levels, then
    // updateMeters. The refresh timer calls it.
    void refreshTick();

    QAudioLevel* meter(int index) const { return m_meters[size_t(index)]; }
    float level(int index) const { return m_levels[size_t(index)]; }
    const QTimer* refreshTimer() const { return m_refreshTimer; }

private:
    void onDeviceGainLevelsChanged(Device* device);

    std::array<QAudioLevel*, kMeterCount> m_meters{};
    // The smoothed level each meter shows.
    std::array<int, kMeterCount> m_meterLevels{};
    QTimer* m_refreshTimer = nullptr;
    Device* m_device = nullptr;
    std::array<float, DeviceGainLevels::LevelCount> m_levels{};
};
