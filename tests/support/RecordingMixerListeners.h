/*
 * Test listeners for each mixer data listener interface, all writing to one shared string list so
 * a test can check the exact sequence of callbacks a mixer data controller makes. Each concrete
 * class derives from its listener interface and from RecordingListener; its callback overrides
 * only pass their own name (__func__) and arguments to recordCall, which formats them through the
 * text overloads and appends one entry. RecordingMixerListeners owns the list and one listener of
 * each kind, and attach() hands them to a controller; the EQ set also routes tab indices to four
 * tab recorders.
 */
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

// Only a reference to the controller appears in this header, in attach, so a forward declaration
// is enough; the .cpp includes the full class.
class MixerDataController;

namespace zortest {

// Writes every call it gets into a shared list as "<name>.<operation>(<args>)":
// bools as true/false, numbers in QString::number form, texts as they are.
class RecordingListener
{
public:
    // The list is borrowed, not owned: it must outlive the listener, and several listeners may
    // share it, so their entries interleave in call order.
    RecordingListener(QStringList* calls, const QString& name)
        : m_calls(calls)
        , m_name(name)
    {}

protected:
    // Records a call of the operation (the caller's __func__) with its arguments.
    template <typename... Args>
    void recordCall(const char* operation, const Args&... args)
    {
        // The braced list evaluates text(args) left to right, so the recorded arguments keep the
        // parameter order; with no arguments it is empty and the entry ends in "()".
        record(QString::fromLatin1(operation), {text(args)...});
    }

private:
    // Example: m_name "levels", operation "onInputLinkChanged" and args {"true"} give
    // "levels.onInputLinkChanged(true)".
    void record(const QString& operation, const QStringList& args);
    // The overload is picked by each argument's static type; a float argument promotes to double
    // and takes that overload.
    static QString text(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString text(int value) { return QString::number(value); }
    // uint32_t needs its own overload: without it, converting to int, bool or double would rank
    // equally and the call would be ambiguous.
    static QString text(uint32_t value) { return QString::number(value); }
    // QString::number(double) uses the 'g' format with six significant digits: 0.5 gives "0.5",
    // 1000.0 gives "1000", 1234567.0 gives "1.23457e+06".
    static QString text(double value) { return QString::number(value); }
    static QString text(const QString& value) { return value; }

    QStringList* m_calls;
    QString m_name;
};

// The mute callbacks here take uint32_t, so a mute shows as a number such as 1, unlike the bool
// mutes of the levels listener, which show as true or false.
class RecordingInputListener : public IInputDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onAnalog1LevelControl1Changed(double dB) override { recordCall(__func__, dB); }
    void onAnalog1LevelControl2Changed(double dB) override { recordCall(__func__, dB); }
    void onAnalog2LevelControl1Changed(double dB) override { recordCall(__func__, dB); }
    void onAnalog2LevelControl2Changed(double dB) override { recordCall(__func__, dB); }
    void onAnalog1Mute1Changed(uint32_t value) override { recordCall(__func__, value); }
    void onAnalog1Mute2Changed(uint32_t value) override { recordCall(__func__, value); }
    void onAnalog2Mute1Changed(uint32_t value) override { recordCall(__func__, value); }
    void onAnalog2Mute2Changed(uint32_t value) override { recordCall(__func__, value); }
    // Names are recorded verbatim as one argument, with no quoting.
    void onAnalog1Channel1NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onAnalog1Channel2NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onAnalog2Channel1NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onAnalog2Channel2NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onAes1LevelControl1Changed(double dB) override { recordCall(__func__, dB); }
    void onAes1LevelControl2Changed(double dB) override { recordCall(__func__, dB); }
    void onAes2LevelControl1Changed(double dB) override { recordCall(__func__, dB); }
    void onAes2LevelControl2Changed(double dB) override { recordCall(__func__, dB); }
    void onAes1Mute1Changed(uint32_t value) override { recordCall(__func__, value); }
    void onAes1Mute2Changed(uint32_t value) override { recordCall(__func__, value); }
    void onAes2Mute1Changed(uint32_t value) override { recordCall(__func__, value); }
    void onAes2Mute2Changed(uint32_t value) override { recordCall(__func__, value); }
    void onAes1Channel1NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onAes1Channel2NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onAes2Channel1NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onAes2Channel2NameChanged(const QString& name) override { recordCall(__func__, name); }
};

// Link, mute and phase flags are bool and print as true or false; levels are doubles in the 'g'
// form, so -6.5 gives "-6.5".
class RecordingLevelsListener : public ILevelsDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onInputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    void onOutputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    // These share their names with RecordingTopPanel's mute callbacks; only the "levels." or
    // "topPanel." prefix tells them apart in calls.
    void onOutput1MuteChanged(bool muted) override { recordCall(__func__, muted); }
    void onOutput2MuteChanged(bool muted) override { recordCall(__func__, muted); }
    void onInput1LevelControlChanged(double dB) override { recordCall(__func__, dB); }
    void onInput2LevelControlChanged(double dB) override { recordCall(__func__, dB); }
    void onOutput1LevelControlChanged(double dB) override { recordCall(__func__, dB); }
    void onOutput2LevelControlChanged(double dB) override { recordCall(__func__, dB); }
    void onInput1MuteChanged(bool muted) override { recordCall(__func__, muted); }
    void onInput2MuteChanged(bool muted) override { recordCall(__func__, muted); }
    void onInput1NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onInput2NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onOutput1NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onOutput2NameChanged(const QString& name) override { recordCall(__func__, name); }
    void onOutput1PhaseToggleChanged(bool inverted) override { recordCall(__func__, inverted); }
    void onOutput2PhaseToggleChanged(bool inverted) override { recordCall(__func__, inverted); }
};

// Ohm and dBu values are doubles and release times plain ints, e.g.
// "limiter.onOutput1LimiterReleaseTimeChanged(200)".
class RecordingLimiterListener : public ILimiterDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onInputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    void onOutputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    void onOutput1LimiterOhmChanged(double ohm) override { recordCall(__func__, ohm); }
    void onOutput1LimiterDBuChanged(double dBu) override { recordCall(__func__, dBu); }
    void onOutput1LimiterReleaseTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onOutput2LimiterOhmChanged(double ohm) override { recordCall(__func__, ohm); }
    void onOutput2LimiterDBuChanged(double dBu) override { recordCall(__func__, dBu); }
    void onOutput2LimiterReleaseTimeChanged(int ms) override { recordCall(__func__, ms); }
};

// onInputLinkChanged and onOutputLinkChanged exist in several listeners; the entry prefix, here
// "compressor", shows which object received the call.
class RecordingCompressorListener : public ICompressortDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onInputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    void onOutputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    void onInput1CompressorThresholdChanged(double dB) override { recordCall(__func__, dB); }
    void onInput1CompressorAttackTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onInput1CompressorHoldTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onInput1CompressorReleaseTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onInput1CompressorRatioChanged(double ratio) override { recordCall(__func__, ratio); }
    void onInput1CompressorDBgainChanged(double dB) override { recordCall(__func__, dB); }
    void onInput2CompressorThresholdChanged(double dB) override { recordCall(__func__, dB); }
    void onInput2CompressorAttackTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onInput2CompressorHoldTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onInput2CompressorReleaseTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onInput2CompressorRatioChanged(double ratio) override { recordCall(__func__, ratio); }
    void onInput2CompressorDBgainChanged(double dB) override { recordCall(__func__, dB); }
    void onOutput1CompressorThresholdChanged(double dB) override { recordCall(__func__, dB); }
    void onOutput1CompressorAttackTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onOutput1CompressorHoldTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onOutput1CompressorReleaseTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onOutput1CompressorRatioChanged(double ratio) override { recordCall(__func__, ratio); }
    void onOutput1CompressorDBgainChanged(double dB) override { recordCall(__func__, dB); }
    void onOutput2CompressorThresholdChanged(double dB) override { recordCall(__func__, dB); }
    void onOutput2CompressorAttackTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onOutput2CompressorHoldTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onOutput2CompressorReleaseTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onOutput2CompressorRatioChanged(double ratio) override { recordCall(__func__, ratio); }
    void onOutput2CompressorDBgainChanged(double dB) override { recordCall(__func__, dB); }
    // The RMS limiter callbacks are recorded under this compressor listener, with the same double
    // and int formatting as the rest.
    void onInput1RMSLimiterLevelControlChanged(double dB) override { recordCall(__func__, dB); }
    void onInput1RMSLimiterReleaseTimeChanged(int ms) override { recordCall(__func__, ms); }
    void onInput2RMSLimiterLevelControlChanged(double dB) override { recordCall(__func__, dB); }
    void onInput2RMSLimiterReleaseTimeChanged(int ms) override { recordCall(__func__, ms); }
};

// Each of the four tabs of RecordingEqListeners is one of these, named eq0 to eq3, so the entry
// prefix identifies the tab that got the call.
class RecordingEqTab : public IEqDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    // The send flag is recorded last, e.g. band 2, type 4, send false gives
    // "eq1.setFilterType(2,4,false)".
    void setFilterType(int band, int type, bool send) override { recordCall(__func__, band, type, send); }
    void setFrequency(int band, double hz, bool send) override { recordCall(__func__, band, hz, send); }
    void setQFactor(int band, double q, bool send) override { recordCall(__func__, band, q, send); }
    void setDBgain(int band, double dB, bool send) override { recordCall(__func__, band, dB, send); }
    // Records four arguments: band 3, 1000 Hz, -3.5 dB and send true give
    // "eq0.setFrequencyAndDBgain(3,1000,-3.5,true)".
    void setFrequencyAndDBgain(int band, double hz, double dB, bool send) override
    {
        recordCall(__func__, band, hz, dB, send);
    }
    void setIsSumEnable(int band, bool on, bool send) override { recordCall(__func__, band, on, send); }
    // selectBand, setDelayType and the flag setters carry no send flag, so their entries have a
    // single argument.
    void selectBand(int band) override { recordCall(__func__, band); }
    void setDelay(double value, int unit, bool send) override { recordCall(__func__, value, unit, send); }
    void setDelayType(int unit) override { recordCall(__func__, unit); }
    void setBandwidthMode(bool on) override { recordCall(__func__, on); }
    void setTracerTextChecked(bool checked) override { recordCall(__func__, checked); }
};

// The crossover frequency is an int, unlike the EQ tabs' double, so it goes through text(int) and
// prints as a plain integer such as "1000" with no exponent form.
class RecordingXOverListener : public IXOverDataListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onInputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    void onOutputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    void setFilterType(int filter, int type, bool send) override { recordCall(__func__, filter, type, send); }
    void setFrequency(int filter, int hz, bool send) override { recordCall(__func__, filter, hz, send); }
    void setIsSumEnable(int filter, bool on, bool send) override { recordCall(__func__, filter, on, send); }
};

// Menu callbacks carry no arguments, so each entry ends in "()", e.g. "menu.onLockUnitChanged()".
class RecordingMenuListener : public IMixerMenuListener, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    void onDisplayModeChanged() override { recordCall(__func__); }
    void onLockUnitChanged() override { recordCall(__func__); }
    void onAccessRightsChanged() override { recordCall(__func__); }
    void onChangePasswordStatusChanged() override { recordCall(__func__); }
};

// The four EQ tabs; a tab index listed in missingTabs gives no tab.
class RecordingEqListeners : public IEqDataListeners, public RecordingListener
{
public:
    // Hands the shared list to itself, recording under "eq", and to each of the four tabs.
    explicit RecordingEqListeners(QStringList* calls);
    void onInputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    void onOutputLinkChanged(bool linked) override { recordCall(__func__, linked); }
    // Returns a tab instead of recording, so asking for a listener leaves no entry in calls.
    IEqDataListener* eqDataListener(int index) override;

    // Index 3 also serves every index outside 0 to 2; see eqDataListener.
    RecordingEqTab tabs[4];
    // Mapped tab indices for which eqDataListener returns null; empty by default, so all four tabs
    // are handed out.
    QList<int> missingTabs;
};

// The top panel: output mute listener and top-panel listener in one object.
class RecordingTopPanel : public IOutputMuteDataListener,
                          public IMixerTopPanelDataListener,
                          public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
    // One object receives both the output mute calls and the top-panel calls, so both kinds land
    // under "topPanel".
    void onOutput1MuteChanged(bool muted) override { recordCall(__func__, muted); }
    void onOutput2MuteChanged(bool muted) override { recordCall(__func__, muted); }
    void onIsPowerOffChanged(bool powerOff) override { recordCall(__func__, powerOff); }
    void onDeviceNameChanged(const QString& name) override { recordCall(__func__, name); }
    void onTemperatureChanged(int temperature) override { recordCall(__func__, temperature); }
    void onCurrentPresetIndexChanged(int index) override { recordCall(__func__, index); }
    void onCurrentPresetNameChanged(const QString& name) override { recordCall(__func__, name); }
    // Records the preset number, then the name, e.g. "topPanel.onPresetNameChanged(4,Main)".
    void onPresetNameChanged(int number, const QString& name) override { recordCall(__func__, number, name); }
    void onAESToAnalogChanged(bool on) override { recordCall(__func__, on); }
    void onOperatingModeChanged(bool on) override { recordCall(__func__, on); }
};

// One recording listener of every kind, named input, levels, limiter, compressor,
// eq, eq0 to eq3 (the tabs), xover, topPanel and menu, all writing into calls.
struct RecordingMixerListeners
{
    // Defaulted; the member initialisers below build every listener against calls.
    RecordingMixerListeners();
    // Copying is deleted because each listener holds a pointer to this object's calls; a copy's
    // listeners would still write into the original list.
    RecordingMixerListeners(const RecordingMixerListeners&) = delete;
    RecordingMixerListeners& operator=(const RecordingMixerListeners&) = delete;

    // Sets all nine listeners of the controller, in the window's order.
    void attach(MixerDataController& controller);

    // Declared before the listeners, so it is constructed before they take its address and
    // destroyed after them.
    QStringList calls;
    RecordingInputListener input{&calls, QStringLiteral("input")};
    RecordingLevelsListener levels{&calls, QStringLiteral("levels")};
    RecordingLimiterListener limiter{&calls, QStringLiteral("limiter")};
    RecordingCompressorListener compressor{&calls, QStringLiteral("compressor")};
    // Takes no name: RecordingEqListeners names itself "eq" and its tabs "eq0" to "eq3".
    RecordingEqListeners eq{&calls};
    RecordingXOverListener xover{&calls, QStringLiteral("xover")};
    RecordingTopPanel topPanel{&calls, QStringLiteral("topPanel")};
    RecordingMenuListener menu{&calls, QStringLiteral("menu")};
};

} // namespace zortest
