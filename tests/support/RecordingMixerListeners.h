#pragma once

#include "mixer/data/ICompressortDataListener.h"
#include "mixer/data/IEqDataListener.h"
#include "mixer/data/IEqDataListeners.h"
#include "mixer/data/IInputDataListener.h"
#include "mixer/data/ILevelsDataListener.h"
#include "mixer/data/ILimiterDataListener.h"
#include "mixer/data/IMixerMenuListener.h"
#include "mixer/data/IMixerTopPanelDataListener.h"
#include "mixer/data/IXOverDataListener.h"
#include "store/IOutputMuteDataListener.h"

#include <QString>
#include <QStringList>

class MixerDataController;

namespace zortest {

// Writes every call it gets into a shared list as "<name>.<operation>(<args>)":
// bools as true/false, numbers in QString::number form, texts as they are.
class RecordingListener
{
public:
    RecordingListener(QStringList* calls, const QString& name)
        : m_calls(calls)
        , m_name(name)
    {}

protected:
    void record(const QString& operation, const QStringList& args);
    static QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

private:
    QStringList* m_calls;
    QString m_name;
};

class RecordingInputListener : public IInputDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onAnalog1LevelControl1Changed(double dB) override
    {
        record(QStringLiteral("onAnalog1LevelControl1Changed"), {QString::number(dB)});
    }
    void onAnalog1LevelControl2Changed(double dB) override
    {
        record(QStringLiteral("onAnalog1LevelControl2Changed"), {QString::number(dB)});
    }
    void onAnalog2LevelControl1Changed(double dB) override
    {
        record(QStringLiteral("onAnalog2LevelControl1Changed"), {QString::number(dB)});
    }
    void onAnalog2LevelControl2Changed(double dB) override
    {
        record(QStringLiteral("onAnalog2LevelControl2Changed"), {QString::number(dB)});
    }
    void onAnalog1Mute1Changed(uint32_t value) override
    {
        record(QStringLiteral("onAnalog1Mute1Changed"), {QString::number(value)});
    }
    void onAnalog1Mute2Changed(uint32_t value) override
    {
        record(QStringLiteral("onAnalog1Mute2Changed"), {QString::number(value)});
    }
    void onAnalog2Mute1Changed(uint32_t value) override
    {
        record(QStringLiteral("onAnalog2Mute1Changed"), {QString::number(value)});
    }
    void onAnalog2Mute2Changed(uint32_t value) override
    {
        record(QStringLiteral("onAnalog2Mute2Changed"), {QString::number(value)});
    }
    void onAnalog1Channel1NameChanged(const QString& name) override
    {
        record(QStringLiteral("onAnalog1Channel1NameChanged"), {name});
    }
    void onAnalog1Channel2NameChanged(const QString& name) override
    {
        record(QStringLiteral("onAnalog1Channel2NameChanged"), {name});
    }
    void onAnalog2Channel1NameChanged(const QString& name) override
    {
        record(QStringLiteral("onAnalog2Channel1NameChanged"), {name});
    }
    void onAnalog2Channel2NameChanged(const QString& name) override
    {
        record(QStringLiteral("onAnalog2Channel2NameChanged"), {name});
    }
    void onAes1LevelControl1Changed(double dB) override
    {
        record(QStringLiteral("onAes1LevelControl1Changed"), {QString::number(dB)});
    }
    void onAes1LevelControl2Changed(double dB) override
    {
        record(QStringLiteral("onAes1LevelControl2Changed"), {QString::number(dB)});
    }
    void onAes2LevelControl1Changed(double dB) override
    {
        record(QStringLiteral("onAes2LevelControl1Changed"), {QString::number(dB)});
    }
    void onAes2LevelControl2Changed(double dB) override
    {
        record(QStringLiteral("onAes2LevelControl2Changed"), {QString::number(dB)});
    }
    void onAes1Mute1Changed(uint32_t value) override
    {
        record(QStringLiteral("onAes1Mute1Changed"), {QString::number(value)});
    }
    void onAes1Mute2Changed(uint32_t value) override
    {
        record(QStringLiteral("onAes1Mute2Changed"), {QString::number(value)});
    }
    void onAes2Mute1Changed(uint32_t value) override
    {
        record(QStringLiteral("onAes2Mute1Changed"), {QString::number(value)});
    }
    void onAes2Mute2Changed(uint32_t value) override
    {
        record(QStringLiteral("onAes2Mute2Changed"), {QString::number(value)});
    }
    void onAes1Channel1NameChanged(const QString& name) override
    {
        record(QStringLiteral("onAes1Channel1NameChanged"), {name});
    }
    void onAes1Channel2NameChanged(const QString& name) override
    {
        record(QStringLiteral("onAes1Channel2NameChanged"), {name});
    }
    void onAes2Channel1NameChanged(const QString& name) override
    {
        record(QStringLiteral("onAes2Channel1NameChanged"), {name});
    }
    void onAes2Channel2NameChanged(const QString& name) override
    {
        record(QStringLiteral("onAes2Channel2NameChanged"), {name});
    }
};

class RecordingLevelsListener : public ILevelsDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onInputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onInputLinkChanged"), {flag(linked)});
    }
    void onOutputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onOutputLinkChanged"), {flag(linked)});
    }
    void onOutput1MuteChanged(bool muted) override
    {
        record(QStringLiteral("onOutput1MuteChanged"), {flag(muted)});
    }
    void onOutput2MuteChanged(bool muted) override
    {
        record(QStringLiteral("onOutput2MuteChanged"), {flag(muted)});
    }
    void onInput1LevelControlChanged(double dB) override
    {
        record(QStringLiteral("onInput1LevelControlChanged"), {QString::number(dB)});
    }
    void onInput2LevelControlChanged(double dB) override
    {
        record(QStringLiteral("onInput2LevelControlChanged"), {QString::number(dB)});
    }
    void onOutput1LevelControlChanged(double dB) override
    {
        record(QStringLiteral("onOutput1LevelControlChanged"), {QString::number(dB)});
    }
    void onOutput2LevelControlChanged(double dB) override
    {
        record(QStringLiteral("onOutput2LevelControlChanged"), {QString::number(dB)});
    }
    void onInput1MuteChanged(bool muted) override
    {
        record(QStringLiteral("onInput1MuteChanged"), {flag(muted)});
    }
    void onInput2MuteChanged(bool muted) override
    {
        record(QStringLiteral("onInput2MuteChanged"), {flag(muted)});
    }
    void onInput1NameChanged(const QString& name) override
    {
        record(QStringLiteral("onInput1NameChanged"), {name});
    }
    void onInput2NameChanged(const QString& name) override
    {
        record(QStringLiteral("onInput2NameChanged"), {name});
    }
    void onOutput1NameChanged(const QString& name) override
    {
        record(QStringLiteral("onOutput1NameChanged"), {name});
    }
    void onOutput2NameChanged(const QString& name) override
    {
        record(QStringLiteral("onOutput2NameChanged"), {name});
    }
    void onOutput1PhaseToggleChanged(bool inverted) override
    {
        record(QStringLiteral("onOutput1PhaseToggleChanged"), {flag(inverted)});
    }
    void onOutput2PhaseToggleChanged(bool inverted) override
    {
        record(QStringLiteral("onOutput2PhaseToggleChanged"), {flag(inverted)});
    }
};

class RecordingLimiterListener : public ILimiterDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onInputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onInputLinkChanged"), {flag(linked)});
    }
    void onOutputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onOutputLinkChanged"), {flag(linked)});
    }
    void onOutput1LimiterOhmChanged(double ohm) override
    {
        record(QStringLiteral("onOutput1LimiterOhmChanged"), {QString::number(ohm)});
    }
    void onOutput1LimiterDBuChanged(double dBu) override
    {
        record(QStringLiteral("onOutput1LimiterDBuChanged"), {QString::number(dBu)});
    }
    void onOutput1LimiterReleaseTimeChanged(int ms) override
    {
        record(QStringLiteral("onOutput1LimiterReleaseTimeChanged"), {QString::number(ms)});
    }
    void onOutput2LimiterOhmChanged(double ohm) override
    {
        record(QStringLiteral("onOutput2LimiterOhmChanged"), {QString::number(ohm)});
    }
    void onOutput2LimiterDBuChanged(double dBu) override
    {
        record(QStringLiteral("onOutput2LimiterDBuChanged"), {QString::number(dBu)});
    }
    void onOutput2LimiterReleaseTimeChanged(int ms) override
    {
        record(QStringLiteral("onOutput2LimiterReleaseTimeChanged"), {QString::number(ms)});
    }
};

class RecordingCompressorListener : public ICompressortDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onInputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onInputLinkChanged"), {flag(linked)});
    }
    void onOutputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onOutputLinkChanged"), {flag(linked)});
    }
    void onInput1CompressorThresholdChanged(double dB) override
    {
        record(QStringLiteral("onInput1CompressorThresholdChanged"), {QString::number(dB)});
    }
    void onInput1CompressorAttackTimeChanged(int ms) override
    {
        record(QStringLiteral("onInput1CompressorAttackTimeChanged"), {QString::number(ms)});
    }
    void onInput1CompressorHoldTimeChanged(int ms) override
    {
        record(QStringLiteral("onInput1CompressorHoldTimeChanged"), {QString::number(ms)});
    }
    void onInput1CompressorReleaseTimeChanged(int ms) override
    {
        record(QStringLiteral("onInput1CompressorReleaseTimeChanged"), {QString::number(ms)});
    }
    void onInput1CompressorRatioChanged(double ratio) override
    {
        record(QStringLiteral("onInput1CompressorRatioChanged"), {QString::number(ratio)});
    }
    void onInput1CompressorDBgainChanged(double dB) override
    {
        record(QStringLiteral("onInput1CompressorDBgainChanged"), {QString::number(dB)});
    }
    void onInput2CompressorThresholdChanged(double dB) override
    {
        record(QStringLiteral("onInput2CompressorThresholdChanged"), {QString::number(dB)});
    }
    void onInput2CompressorAttackTimeChanged(int ms) override
    {
        record(QStringLiteral("onInput2CompressorAttackTimeChanged"), {QString::number(ms)});
    }
    void onInput2CompressorHoldTimeChanged(int ms) override
    {
        record(QStringLiteral("onInput2CompressorHoldTimeChanged"), {QString::number(ms)});
    }
    void onInput2CompressorReleaseTimeChanged(int ms) override
    {
        record(QStringLiteral("onInput2CompressorReleaseTimeChanged"), {QString::number(ms)});
    }
    void onInput2CompressorRatioChanged(double ratio) override
    {
        record(QStringLiteral("onInput2CompressorRatioChanged"), {QString::number(ratio)});
    }
    void onInput2CompressorDBgainChanged(double dB) override
    {
        record(QStringLiteral("onInput2CompressorDBgainChanged"), {QString::number(dB)});
    }
    void onOutput1CompressorThresholdChanged(double dB) override
    {
        record(QStringLiteral("onOutput1CompressorThresholdChanged"), {QString::number(dB)});
    }
    void onOutput1CompressorAttackTimeChanged(int ms) override
    {
        record(QStringLiteral("onOutput1CompressorAttackTimeChanged"), {QString::number(ms)});
    }
    void onOutput1CompressorHoldTimeChanged(int ms) override
    {
        record(QStringLiteral("onOutput1CompressorHoldTimeChanged"), {QString::number(ms)});
    }
    void onOutput1CompressorReleaseTimeChanged(int ms) override
    {
        record(QStringLiteral("onOutput1CompressorReleaseTimeChanged"), {QString::number(ms)});
    }
    void onOutput1CompressorRatioChanged(double ratio) override
    {
        record(QStringLiteral("onOutput1CompressorRatioChanged"), {QString::number(ratio)});
    }
    void onOutput1CompressorDBgainChanged(double dB) override
    {
        record(QStringLiteral("onOutput1CompressorDBgainChanged"), {QString::number(dB)});
    }
    void onOutput2CompressorThresholdChanged(double dB) override
    {
        record(QStringLiteral("onOutput2CompressorThresholdChanged"), {QString::number(dB)});
    }
    void onOutput2CompressorAttackTimeChanged(int ms) override
    {
        record(QStringLiteral("onOutput2CompressorAttackTimeChanged"), {QString::number(ms)});
    }
    void onOutput2CompressorHoldTimeChanged(int ms) override
    {
        record(QStringLiteral("onOutput2CompressorHoldTimeChanged"), {QString::number(ms)});
    }
    void onOutput2CompressorReleaseTimeChanged(int ms) override
    {
        record(QStringLiteral("onOutput2CompressorReleaseTimeChanged"), {QString::number(ms)});
    }
    void onOutput2CompressorRatioChanged(double ratio) override
    {
        record(QStringLiteral("onOutput2CompressorRatioChanged"), {QString::number(ratio)});
    }
    void onOutput2CompressorDBgainChanged(double dB) override
    {
        record(QStringLiteral("onOutput2CompressorDBgainChanged"), {QString::number(dB)});
    }
    void onInput1RMSLimiterLevelControlChanged(double dB) override
    {
        record(QStringLiteral("onInput1RMSLimiterLevelControlChanged"), {QString::number(dB)});
    }
    void onInput1RMSLimiterReleaseTimeChanged(int ms) override
    {
        record(QStringLiteral("onInput1RMSLimiterReleaseTimeChanged"), {QString::number(ms)});
    }
    void onInput2RMSLimiterLevelControlChanged(double dB) override
    {
        record(QStringLiteral("onInput2RMSLimiterLevelControlChanged"), {QString::number(dB)});
    }
    void onInput2RMSLimiterReleaseTimeChanged(int ms) override
    {
        record(QStringLiteral("onInput2RMSLimiterReleaseTimeChanged"), {QString::number(ms)});
    }
};

class RecordingEqTab : public IEqDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void setFilterType(int band, int type, bool send) override
    {
        record(QStringLiteral("setFilterType"), {QString::number(band), QString::number(type), flag(send)});
    }
    void setFrequency(int band, double hz, bool send) override
    {
        record(QStringLiteral("setFrequency"), {QString::number(band), QString::number(hz), flag(send)});
    }
    void setQFactor(int band, double q, bool send) override
    {
        record(QStringLiteral("setQFactor"), {QString::number(band), QString::number(q), flag(send)});
    }
    void setDBgain(int band, double dB, bool send) override
    {
        record(QStringLiteral("setDBgain"), {QString::number(band), QString::number(dB), flag(send)});
    }
    void setFrequencyAndDBgain(int band, double hz, double dB, bool send) override
    {
        record(QStringLiteral("setFrequencyAndDBgain"),
               {QString::number(band), QString::number(hz), QString::number(dB), flag(send)});
    }
    void setIsSumEnable(int band, bool on, bool send) override
    {
        record(QStringLiteral("setIsSumEnable"), {QString::number(band), flag(on), flag(send)});
    }
    void selectBand(int band) override { record(QStringLiteral("selectBand"), {QString::number(band)}); }
    void setDelay(double value, int unit, bool send) override
    {
        record(QStringLiteral("setDelay"), {QString::number(value), QString::number(unit), flag(send)});
    }
    void setDelayType(int unit) override { record(QStringLiteral("setDelayType"), {QString::number(unit)}); }
    void setBandwidthMode(bool on) override { record(QStringLiteral("setBandwidthMode"), {flag(on)}); }
    void setTracerTextChecked(bool checked) override
    {
        record(QStringLiteral("setTracerTextChecked"), {flag(checked)});
    }
};

class RecordingXOverListener : public IXOverDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onInputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onInputLinkChanged"), {flag(linked)});
    }
    void onOutputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onOutputLinkChanged"), {flag(linked)});
    }
    void setFilterType(int filter, int type, bool send) override
    {
        record(QStringLiteral("setFilterType"), {QString::number(filter), QString::number(type), flag(send)});
    }
    void setFrequency(int filter, int hz, bool send) override
    {
        record(QStringLiteral("setFrequency"), {QString::number(filter), QString::number(hz), flag(send)});
    }
    void setIsSumEnable(int filter, bool on, bool send) override
    {
        record(QStringLiteral("setIsSumEnable"), {QString::number(filter), flag(on), flag(send)});
    }
};

class RecordingMenuListener : public IMixerMenuListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onDisplayModeChanged() override { record(QStringLiteral("onDisplayModeChanged"), {}); }
    void onLockUnitChanged() override { record(QStringLiteral("onLockUnitChanged"), {}); }
    void onAccessRightsChanged() override { record(QStringLiteral("onAccessRightsChanged"), {}); }
    void onChangePasswordStatusChanged() override
    {
        record(QStringLiteral("onChangePasswordStatusChanged"), {});
    }
};

// The four EQ tabs; a tab index listed in missingTabs gives no tab.
class RecordingEqListeners : public IEqDataListeners, public RecordingListener
{
public:
    explicit RecordingEqListeners(QStringList* calls);
    void onInputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onInputLinkChanged"), {flag(linked)});
    }
    void onOutputLinkChanged(bool linked) override
    {
        record(QStringLiteral("onOutputLinkChanged"), {flag(linked)});
    }
    IEqDataListener* eqDataListener(int index) override;

    RecordingEqTab tabs[4];
    QList<int> missingTabs;
};

// The top panel: output mute listener and top-panel listener in one object.
class RecordingTopPanel : public IOutputMuteDataListener,
                          public IMixerTopPanelDataListener,
                          public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onOutput1MuteChanged(bool muted) override
    {
        record(QStringLiteral("onOutput1MuteChanged"), {flag(muted)});
    }
    void onOutput2MuteChanged(bool muted) override
    {
        record(QStringLiteral("onOutput2MuteChanged"), {flag(muted)});
    }
    void onIsPowerOffChanged(bool powerOff) override
    {
        record(QStringLiteral("onIsPowerOffChanged"), {flag(powerOff)});
    }
    void onDeviceNameChanged(const QString& name) override
    {
        record(QStringLiteral("onDeviceNameChanged"), {name});
    }
    void onTemperatureChanged(int temperature) override
    {
        record(QStringLiteral("onTemperatureChanged"), {QString::number(temperature)});
    }
    void onCurrentPresetIndexChanged(int index) override
    {
        record(QStringLiteral("onCurrentPresetIndexChanged"), {QString::number(index)});
    }
    void onCurrentPresetNameChanged(const QString& name) override
    {
        record(QStringLiteral("onCurrentPresetNameChanged"), {name});
    }
    void onPresetNameChanged(int number, const QString& name) override
    {
        record(QStringLiteral("onPresetNameChanged"), {QString::number(number), name});
    }
    void onAESToAnalogChanged(bool on) override
    {
        record(QStringLiteral("onAESToAnalogChanged"), {flag(on)});
    }
    void onOperatingModeChanged(bool on) override
    {
        record(QStringLiteral("onOperatingModeChanged"), {flag(on)});
    }
};

// One recording listener of every kind, named input, levels, limiter, compressor,
// eq, eq0 to eq3 (the tabs), xover, topPanel and menu, all writing into calls.
struct RecordingMixerListeners
{
    RecordingMixerListeners();
    RecordingMixerListeners(const RecordingMixerListeners&) = delete;
    RecordingMixerListeners& operator=(const RecordingMixerListeners&) = delete;

    // Sets all nine listeners of the controller, in the window's order.
    void attach(MixerDataController& controller);

    QStringList calls;
    RecordingInputListener input{&calls, QStringLiteral("input")};
    RecordingLevelsListener levels{&calls, QStringLiteral("levels")};
    RecordingLimiterListener limiter{&calls, QStringLiteral("limiter")};
    RecordingCompressorListener compressor{&calls, QStringLiteral("compressor")};
    RecordingEqListeners eq{&calls};
    RecordingXOverListener xover{&calls, QStringLiteral("xover")};
    RecordingTopPanel topPanel{&calls, QStringLiteral("topPanel")};
    RecordingMenuListener menu{&calls, QStringLiteral("menu")};
};

} // namespace zortest
