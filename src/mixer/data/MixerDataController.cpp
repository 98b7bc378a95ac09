/*
 * Routes each reported key and raw value to the mixer's view listeners and to the shared MixerData
 * record. handleValueChanged offers the key to its handlers in turn and stops at the first one
 * that takes it. Each handler matches the key exactly against static tables, which are built on
 * the handler's first call, and reads the bytes through RawValue. The output-mute setters also
 * serve as the handler for the Output1Mute and Output2Mute keys, so a device report and a local
 * change follow the same path: write the record, then notify.
 */
#include "mixer/data/MixerDataController.h"

#include "mixer/data/ICompressortDataListener.h"
#include "mixer/data/IEqDataListener.h"
#include "mixer/data/IEqDataListeners.h"
#include "mixer/data/IInputDataListener.h"
#include "mixer/data/ILevelsDataListener.h"
#include "mixer/data/ILimiterDataListener.h"
#include "mixer/data/IMixerMenuListener.h"
#include "mixer/data/IMixerTopPanelDataListener.h"
#include "mixer/data/IXOverDataListener.h"
#include "mixer/data/Logging.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/ValueRouting.h"
#include "store/IOutputMuteDataListener.h"

using namespace valuerouting;

MixerDataController::MixerDataController(MixerData* mixerData)
    : m_mixerData(mixerData)
{}

bool MixerDataController::handleValueChanged(const QString& key, int valueType, const void* data, int len)
{
    using Handler = bool (MixerDataController::*)(const QString&, int, const void*, int);
    // Order matters where a handler knows a key but declines it. The EQ band handler returns false
    // when its tab has no listener, and the EQ delay handler returns false for EditingIndex. Such
    // keys go on to the crossover, link, system-configuration and password-status handlers in that
    // order.
    static constexpr Handler kHandlers[] = {
        &MixerDataController::handleMixerTopPanelValueChanged,
        &MixerDataController::handleOtherValueChanged,
        &MixerDataController::handleInputMixerValueChanged,
        &MixerDataController::handleLevelsValueChanged,
        &MixerDataController::handleOutputMuteValueChanged,
        &MixerDataController::handleLimiterValueChanged,
        &MixerDataController::handleCompressorValueChanged,
        &MixerDataController::handleEqValueChanged,
        &MixerDataController::handleXOverValueChanged,
        &MixerDataController::handleLinkValueChanged,
        &MixerDataController::handleDeviceSystemConfigValueChanged,
        &MixerDataController::handleChangePasswordStatusValueChanged,
    };
    for (Handler handler : kHandlers) {
        if ((this->*handler)(key, valueType, data, len))
            return true;
    }
    // False means every handler declined the key.
    return false;
}

bool MixerDataController::isInputLinked()
{
    return m_mixerData->inputLink;
}

bool MixerDataController::isOutputLinked()
{
    return m_mixerData->outputLink;
}

void MixerDataController::setInputLinked(bool linked)
{
    // The record is written before any listener runs, so a callback that calls isInputLinked()
    // already sees the new value.
    m_mixerData->inputLink = linked;
    // Each listener is cast to its ILinkListener base so that one braced list can hold all of
    // them. A null pointer casts to null and is skipped below, and the others are still told.
    for (ILinkListener* listener : {static_cast<ILinkListener*>(m_levelsDataListener),
                                    static_cast<ILinkListener*>(m_compressorDataListener),
                                    static_cast<ILinkListener*>(m_eqDataListeners)}) {
        if (listener)
            listener->onInputLinkChanged(linked);
    }
}

void MixerDataController::setOutputLinked(bool linked)
{
    m_mixerData->outputLink = linked;
    for (ILinkListener* listener :
         {static_cast<ILinkListener*>(m_levelsDataListener),
          static_cast<ILinkListener*>(m_limiterDataListener),
          static_cast<ILinkListener*>(m_compressorDataListener),
          static_cast<ILinkListener*>(m_eqDataListeners), static_cast<ILinkListener*>(m_xoverDataListener)}) {
        if (listener)
            listener->onOutputLinkChanged(linked);
    }
}

bool MixerDataController::isOutput1Muted()
{
    return m_mixerData->output1Mute;
}

bool MixerDataController::isOutput2Muted()
{
    return m_mixerData->output2Mute;
}

void MixerDataController::setOutput1Muted(bool muted)
{
    // Stored first, so isOutput1Muted() is already current inside the callbacks.
    m_mixerData->output1Mute = muted;
    for (IOutputMuteDataListener* listener :
         {static_cast<IOutputMuteDataListener*>(m_levelsDataListener), m_outputMuteDataListener}) {
        if (listener)
            listener->onOutput1MuteChanged(muted);
    }
}

void MixerDataController::setOutput2Muted(bool muted)
{
    m_mixerData->output2Mute = muted;
    for (IOutputMuteDataListener* listener :
         {static_cast<IOutputMuteDataListener*>(m_levelsDataListener), m_outputMuteDataListener}) {
        if (listener)
            listener->onOutput2MuteChanged(muted);
    }
}

int MixerDataController::eqTabIndex(const QString& tabName)
{
    if (tabName == QLatin1String("Input1"))
        return 0;
    if (tabName == QLatin1String("Input2"))
        return 1;
    if (tabName == QLatin1String("Output1"))
        return 2;
    // The comparison is exact and case-sensitive, so "input1" also gives 3, the same index as
    // "Output2".
    return 3;
}

bool MixerDataController::handleMixerTopPanelValueChanged(const QString& key, int valueType, const void* data,
                                                          int len)
{
    using L = IMixerTopPanelDataListener;
    // Text and number rows only notify the top panel; this handler keeps nothing in the record for
    // them.
    static const OpTable<L, const QString&> texts = {
        {QStringLiteral("DeviceName"), &L::onDeviceNameChanged},
        {QStringLiteral("CurrentPresetName"), &L::onCurrentPresetNameChanged},
    };
    static const OpTable<L, int> numbers = {
        {QStringLiteral("CurrentPresetIndex"), &L::onCurrentPresetIndexChanged},
        {QStringLiteral("Temperature"), &L::onTemperatureChanged},
    };
    // Each row pairs a pointer to a member of DeviceSystemConfigData with the text written to the
    // log. One code path below can therefore store and log any of the three rights words.
    static const QHash<QString, ConfigWord> presetRights = {
        {QStringLiteral("PresetLockedAcessRights"),
         {&DeviceSystemConfigData::presetLockedAcessRights,
          "m_mixerData->deviceSystemConfigData.presetLockedAcessRights"}},
        {QStringLiteral("PresetUserAccessRights"),
         {&DeviceSystemConfigData::presetUserAccessRights,
          "m_mixerData->deviceSystemConfigData.presetUserAccessRights"}},
        {QStringLiteral("PresetAdminAccessRights"),
         {&DeviceSystemConfigData::presetAdminAccessRights,
          "m_mixerData->deviceSystemConfigData.presetAdminAccessRights"}},
    };
    const RawValue v{valueType, data, len};
    if (callText(texts, key, m_topPanelDataListener, v) || callInt(numbers, key, m_topPanelDataListener, v))
        return true;
    const auto it = presetRights.constFind(key);
    // Not a top-panel key; returning false hands it to the next handler.
    if (it == presetRights.constEnd())
        return false;
    // Rights words are stored in the record even when no top-panel listener is set, and no
    // listener is told of them.
    const uint32_t value = v.readUInt();
    // it->field is a pointer to member, applied to the config record with .* so the matching field
    // receives the word.
    m_mixerData->deviceSystemConfigData.*(it->field) = value;
    logWord("MixerDataController::handleMixerTopPanelValueChanged()", it->logName, value);
    return true;
}

bool MixerDataController::handleOtherValueChanged(const QString& key, int valueType, const void* data,
                                                  int len)
{
    using PasswordField = QString& (*)(MixerData&);
    // Captureless lambdas convert to the plain function pointer type, which gives each key a way
    // to reach its own QString slot. UserModePassword and SetDeviceUserModePassword both write
    // userModePassword, so whichever arrives later wins.
    static const QHash<QString, PasswordField> passwords = {
        {QStringLiteral("PresetAdminPassword"),
         [](MixerData& d) -> QString& { return d.deviceSystemConfigData.presetAdminPassword; }},
        {QStringLiteral("PresetDeveloperPassword"),
         [](MixerData& d) -> QString& { return d.deviceSystemConfigData.presetDeveloperPassword; }},
        {QStringLiteral("UserModePassword"), [](MixerData& d) -> QString& { return d.userModePassword; }},
        {QStringLiteral("SetDeviceUserModePassword"),
         [](MixerData& d) -> QString& { return d.userModePassword; }},
        {QStringLiteral("AdminModePassword"), [](MixerData& d) -> QString& { return d.adminModePassword; }},
        {QStringLiteral("DeveloperModePassword"),
         [](MixerData& d) -> QString& { return d.developerModePassword; }},
    };
    using L = IMixerTopPanelDataListener;
    static const OpTable<L, bool> switches = {
        {QStringLiteral("OperatingMode"), &L::onOperatingModeChanged},
        {QStringLiteral("AESToAnalog"), &L::onAESToAnalogChanged},
    };
    const RawValue v{valueType, data, len};
    const auto it = passwords.constFind(key);
    if (it != passwords.constEnd()) {
        // The key only: the value is a password.
        qCDebug(lcMixerData) << "MixerDataController::handleOtherValueChanged()" << key;
        // Assigns through the returned reference, replacing the stored password with the value
        // read as text.
        it.value()(*m_mixerData) = v.readText();
        return true;
    }
    // The mode goes to the access-rights resolver first, so the menu refreshed next reads the
    // rights for the new mode.
    if (key == QLatin1String("CurrentModeTypeSubject")) {
        m_mixerData->accessRightsResolver.setMode(v.readInt());
        if (m_menuListener)
            m_menuListener->onAccessRightsChanged();
        return true;
    }
    // The last table in this handler; a miss here returns false and passes the key on.
    return callBool(switches, key, m_topPanelDataListener, v);
}

bool MixerDataController::handleInputMixerValueChanged(const QString& key, int valueType, const void* data,
                                                       int len)
{
    using L = IInputDataListener;
    static const OpTable<L, double> levels = {
        {QStringLiteral("Analog1LevelControl1"), &L::onAnalog1LevelControl1Changed},
        {QStringLiteral("Analog1LevelControl2"), &L::onAnalog1LevelControl2Changed},
        {QStringLiteral("Analog2LevelControl1"), &L::onAnalog2LevelControl1Changed},
        {QStringLiteral("Analog2LevelControl2"), &L::onAnalog2LevelControl2Changed},
        {QStringLiteral("Aes1LevelControl1"), &L::onAes1LevelControl1Changed},
        {QStringLiteral("Aes1LevelControl2"), &L::onAes1LevelControl2Changed},
        {QStringLiteral("Aes2LevelControl1"), &L::onAes2LevelControl1Changed},
        {QStringLiteral("Aes2LevelControl2"), &L::onAes2LevelControl2Changed},
    };
    // Mutes go on as the word itself; non-zero means muted.
    static const OpTable<L, uint32_t> mutes = {
        {QStringLiteral("Analog1Mute1"), &L::onAnalog1Mute1Changed},
        {QStringLiteral("Analog1Mute2"), &L::onAnalog1Mute2Changed},
        {QStringLiteral("Analog2Mute1"), &L::onAnalog2Mute1Changed},
        {QStringLiteral("Analog2Mute2"), &L::onAnalog2Mute2Changed},
        {QStringLiteral("Aes1Mute1"), &L::onAes1Mute1Changed},
        {QStringLiteral("Aes1Mute2"), &L::onAes1Mute2Changed},
        {QStringLiteral("Aes2Mute1"), &L::onAes2Mute1Changed},
        {QStringLiteral("Aes2Mute2"), &L::onAes2Mute2Changed},
    };
    static const OpTable<L, const QString&> names = {
        {QStringLiteral("Analog1Channel1Name"), &L::onAnalog1Channel1NameChanged},
        {QStringLiteral("Analog1Channel2Name"), &L::onAnalog1Channel2NameChanged},
        {QStringLiteral("Analog2Channel1Name"), &L::onAnalog2Channel1NameChanged},
        {QStringLiteral("Analog2Channel2Name"), &L::onAnalog2Channel2NameChanged},
        {QStringLiteral("Aes1Channel1Name"), &L::onAes1Channel1NameChanged},
        {QStringLiteral("Aes1Channel2Name"), &L::onAes1Channel2NameChanged},
        {QStringLiteral("Aes2Channel1Name"), &L::onAes2Channel1NameChanged},
        {QStringLiteral("Aes2Channel2Name"), &L::onAes2Channel2NameChanged},
    };
    const RawValue v{valueType, data, len};
    // The tables are tried in the order levels, mutes, names, and the || chain stops at the first
    // one that matches.
    return callDouble(levels, key, m_inputDataListener, v) ||
           callListener(mutes, key, m_inputDataListener, [&v] { return v.readUInt(); }) ||
           callText(names, key, m_inputDataListener, v);
}

bool MixerDataController::handleLevelsValueChanged(const QString& key, int valueType, const void* data,
                                                   int len)
{
    using L = ILevelsDataListener;
    static const OpTable<L, double> levels = {
        {QStringLiteral("Input1LevelControl"), &L::onInput1LevelControlChanged},
        {QStringLiteral("Input2LevelControl"), &L::onInput2LevelControlChanged},
        {QStringLiteral("Output1LevelControl"), &L::onOutput1LevelControlChanged},
        {QStringLiteral("Output2LevelControl"), &L::onOutput2LevelControlChanged},
    };
    static const OpTable<L, bool> switches = {
        {QStringLiteral("Input1Mute"), &L::onInput1MuteChanged},
        {QStringLiteral("Input2Mute"), &L::onInput2MuteChanged},
        {QStringLiteral("Output1PhaseToggle"), &L::onOutput1PhaseToggleChanged},
        {QStringLiteral("Output2PhaseToggle"), &L::onOutput2PhaseToggleChanged},
    };
    static const OpTable<L, const QString&> names = {
        {QStringLiteral("Input1Name"), &L::onInput1NameChanged},
        {QStringLiteral("Input2Name"), &L::onInput2NameChanged},
        {QStringLiteral("Output1Name"), &L::onOutput1NameChanged},
        {QStringLiteral("Output2Name"), &L::onOutput2NameChanged},
    };
    const RawValue v{valueType, data, len};
    // Output1Mute and Output2Mute are not in these tables. They fall through to
    // handleOutputMuteValueChanged, which also writes the record, whereas Input1Mute and
    // Input2Mute reach only the levels listener.
    return callDouble(levels, key, m_levelsDataListener, v) ||
           callBool(switches, key, m_levelsDataListener, v) || callText(names, key, m_levelsDataListener, v);
}

bool MixerDataController::handleOutputMuteValueChanged(const QString& key, int valueType, const void* data,
                                                       int len)
{
    // The rows point at this controller's own setters. A reported mute is therefore stored in the
    // record and sent to both mute listeners, exactly as a local change would be.
    static const OpTable<MixerDataController, bool> mutes = {
        {QStringLiteral("Output1Mute"), &MixerDataController::setOutput1Muted},
        {QStringLiteral("Output2Mute"), &MixerDataController::setOutput2Muted},
    };
    return callBool(mutes, key, this, RawValue{valueType, data, len});
}

bool MixerDataController::handleLimiterValueChanged(const QString& key, int valueType, const void* data,
                                                    int len)
{
    // The limiters' peak voltage and power keys have no row: they follow from the
    // threshold and the load.
    using L = ILimiterDataListener;
    // Keys match exactly, including the mixed case of Output1LimiterdBu; a key that differs only
    // in case is not taken here.
    static const OpTable<L, double> numbers = {
        {QStringLiteral("Output1LimiterOhm"), &L::onOutput1LimiterOhmChanged},
        {QStringLiteral("Output1LimiterdBu"), &L::onOutput1LimiterDBuChanged},
        {QStringLiteral("Output2LimiterOhm"), &L::onOutput2LimiterOhmChanged},
        {QStringLiteral("Output2LimiterdBu"), &L::onOutput2LimiterDBuChanged},
    };
    // Release times are read as int, while the load and dBu rows are read as double.
    static const OpTable<L, int> times = {
        {QStringLiteral("Output1LimiterReleaseTime"), &L::onOutput1LimiterReleaseTimeChanged},
        {QStringLiteral("Output2LimiterReleaseTime"), &L::onOutput2LimiterReleaseTimeChanged},
    };
    const RawValue v{valueType, data, len};
    return callDouble(numbers, key, m_limiterDataListener, v) ||
           callInt(times, key, m_limiterDataListener, v);
}
