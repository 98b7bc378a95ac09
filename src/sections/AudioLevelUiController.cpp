/*
 * Drives the mixer window's 32 level meters from the 16 levels reported by the unit held in
 * currentDevice. The constructor creates one QAudioLevel in each placeholder listed by
 * meterPlaces, sets its range and direction from the MeterKind, and records which smoothed level
 * it shows, so several meters can share one level. A deviceGainLevelsChanged report from the
 * current unit starts the refresh timer. Each timeout runs refreshTick, which moves every smoothed
 * level one step toward the unit's reported levels and then hands them to the meters through
 * updateMeters.
 */
#include "sections/AudioLevelUiController.h"

#include "mainwindow/widgets/QAudioLevel.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_MixerWindow.h"

#include <cmath>

namespace {

// The meter kinds: range in dB and whether the bar grows from the top (gain reduction).
struct MeterKind
{
    float minimum;
    float maximum;
    bool inverted;
};
constexpr MeterKind kAnalog{-64.0f, 18.0f, false};
constexpr MeterKind kAes{-80.0f, 0.0f, false};
constexpr MeterKind kInput{-46.0f, 24.0f, false};
constexpr MeterKind kOutput{-40.0f, 0.0f, false};
// The reduction kind is the only inverted one, and its range starts at 0 rather than at a negative
// dB value.
constexpr MeterKind kReduction{0.0f, 33.0f, true};

// One meter: its placeholder, the layout it goes into, its kind and which of the 16
// levels it shows.
struct MeterPlace
{
    QWidget* frame;
    QHBoxLayout* layout;
    MeterKind kind;
    // Index into the 16 smoothed levels; values repeat across the table, so level 10 feeds six
    // meters and level 8 feeds two.
    int level;
};

// The 32 meters, page by page.
std::array<MeterPlace, AudioLevelUiController::kMeterCount> meterPlaces(Ui_MixerWindow* ui)
{
    // The entry order fixes the index that meter(i) returns. Every level here must be below
    // DeviceGainLevels::LevelCount, because updateMeters uses it directly as an index into
    // m_levels.
    return {{
        {ui->analog1Frame1, ui->analog1LevelLayout1, kAnalog, 0},
        {ui->analog1Frame2, ui->analog1LevelLayout2, kAnalog, 1},
        {ui->analog2Frame1, ui->analog2LevelLayout1, kAnalog, 2},
        {ui->analog2Frame2, ui->analog2LevelLayout2, kAnalog, 3},
        {ui->aes1Frame1, ui->aes1LevelLayout1, kAes, 4},
        {ui->aes1Frame2, ui->aes1LevelLayout2, kAes, 5},
        {ui->aes2Frame1, ui->aes2LevelLayout1, kAes, 6},
        {ui->aes2Frame2, ui->aes2LevelLayout2, kAes, 7},
        {ui->toInput1Widget, ui->input1LevelDisplayLayout, kInput, 8},
        {ui->toInput2Widget, ui->input2LevelDisplayLayout, kInput, 9},
        {ui->input1LevelFrame, ui->input1LevelLayout, kInput, 8},
        {ui->input2LevelFrame, ui->input2levelLayout, kInput, 9},
        {ui->output1LevelFrame, ui->output1LevelLayout, kOutput, 10},
        {ui->output2LevelFrame, ui->output2LevelLayout, kOutput, 11},
        {ui->limiter1LevelFrame, ui->limiter1LevelLayout, kReduction, 14},
        {ui->limiter2LevelFrame, ui->limiter2LevelLayout, kReduction, 15},
        {ui->limiter1LevelFrame_2, ui->limiter1LevelLayout_2, kReduction, 14},
        {ui->limiter2LevelFrame_2, ui->limiter2LevelLayout_2, kReduction, 15},
        {ui->RMSLimiter1LevelFrame, ui->RMSLimiter1LevelLayout, kReduction, 12},
        {ui->RMSLimiter2LevelFrame, ui->RMSLimiter2LevelLayout, kReduction, 13},
        {ui->inputEQ1LevelFrame1, ui->inputEQ1LevelLayout1, kOutput, 10},
        {ui->inputEQ1LevelFrame2, ui->inputEQ1LevelLayout2, kOutput, 11},
        {ui->inputEQ2LevelFrame1, ui->inputEQ2LevelLayout1, kOutput, 10},
        {ui->inputEQ2LevelFrame2, ui->inputEQ2LevelLayout2, kOutput, 11},
        {ui->outputEQ1LevelFrame1, ui->outputEQ1LevelLayout1, kOutput, 10},
        {ui->outputEQ1LevelFrame2, ui->outputEQ1LevelLayout2, kOutput, 11},
        {ui->outputEQ2LevelFrame1, ui->outputEQ2LevelLayout1, kOutput, 10},
        {ui->outputEQ2LevelFrame2, ui->outputEQ2LevelLayout2, kOutput, 11},
        {ui->xoverOutput1LevelFrame, ui->xoverOutput1LevelLayout, kOutput, 10},
        {ui->xoverOutput2LevelFrame, ui->xoverOutput2LevelLayout, kOutput, 11},
        {ui->xoverOutput1LimiterFrame, ui->xoverOutput1LimiterLayout, kReduction, 14},
        {ui->xoverOutput2LimiterFrame, ui->xoverOutput2LimiterLayout, kReduction, 15},
    }};
}

constexpr double kRiseWeight = 0.75;
constexpr double kFallWeight = 0.2;
// Below this gap the shown value is treated as settled and returned unchanged, so it stops
// creeping toward the target by ever smaller fractions.
constexpr double kStillDifference = 0.0001;

// One step of the display toward a new level: fast up, slow down.
float smoothed(float shown, float target)
{
    const double difference = double(target) - double(shown);
    if (std::fabs(difference) < kStillDifference)
        return shown;
    // Example: from -40 toward 0 the step rises to 0.75*0 + 0.25*(-40) = -10. From 0 toward -40 it
    // falls only to 0.2*(-40) + 0.8*0 = -8.
    const double weight = difference >= 0 ? kRiseWeight : kFallWeight;
    return float(weight * target + (1.0 - weight) * shown);
}

} // namespace

AudioLevelUiController::AudioLevelUiController(Ui_MixerWindow* ui, DeviceManager* deviceManager)
{
    // Every smoothed level starts at the rest value, so meters begin at rest until the first tick
    // brings real levels.
    m_levels.fill(DeviceGainLevels::RestLevel);
    const auto places = meterPlaces(ui);
    for (int i = 0; i < kMeterCount; ++i) {
        const MeterPlace& place = places[size_t(i)];
        // The meter is parented to the placeholder frame and added to its layout, so Qt deletes it
        // along with the form.
        auto* meter = new QAudioLevel(place.frame);
        place.layout->addWidget(meter);
        meter->setInverted(place.kind.inverted);
        meter->setRange(place.kind.minimum, place.kind.maximum);
        m_meters[size_t(i)] = meter;
        m_meterLevels[size_t(i)] = place.level;
    }
    // With no manager given, the program-wide instance is used.
    DeviceManager* manager = deviceManager ? deviceManager : DeviceManager::instance();
    QObject::connect(manager, &DeviceManager::deviceGainLevelsChanged, this,
                     [this](Device* device) { onDeviceGainLevelsChanged(device); });
    // The timer is parented to this object and is not started here; only onDeviceGainLevelsChanged
    // starts it.
    m_refreshTimer = new QTimer(this);
    QObject::connect(m_refreshTimer, &QTimer::timeout, this, [this] { refreshTick(); });
}

AudioLevelUiController::~AudioLevelUiController()
{
    // Stops the timer first, so no timeout can reach refreshTick while the object is being torn
    // down.
    m_refreshTimer->stop();
}

void AudioLevelUiController::resetLevels()
{
    // Only the stored levels change; the meters keep their old values until the next updateMeters
    // or tick.
    m_levels.fill(DeviceGainLevels::RestLevel);
}

void AudioLevelUiController::updateMeters()
{
    for (int i = 0; i < kMeterCount; ++i)
        m_meters[size_t(i)]->setLevel(m_levels[size_t(m_meterLevels[size_t(i)])]);
}

void AudioLevelUiController::refreshTick()
{
    // currentDevice is read on every tick, so switching the open unit redirects the meters without
    // restarting the timer. With no device the levels hold, and the meters are redrawn unchanged.
    m_device = currentDevice;
    if (m_device) {
        // Reads as many floats as m_levels holds, so the status must carry at least that many
        // levels.
        const float* target = m_device->status().levels.levels;
        for (size_t i = 0; i < m_levels.size(); ++i)
            m_levels[i] = smoothed(m_levels[i], target[i]);
    }
    updateMeters();
}

void AudioLevelUiController::onDeviceGainLevelsChanged(Device* device)
{
    // The next tick overwrites this value with currentDevice. Only reports from the open unit can
    // start the timer, and nothing here ever stops it.
    m_device = device;
    // A running tick is left alone: restarting it at every report would hold the
    // meters still while the unit reports faster than the tick.
    if (device == currentDevice && !m_refreshTimer->isActive())
        m_refreshTimer->start(kRefreshInterval);
}
