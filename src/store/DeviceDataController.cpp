/*
 * Sits between the UI, the local subject store and the unit. A UI write is checked against the
 * store's access rights, stored, then sent to the unit as a set-attribute command by uid. Values
 * and records from the unit go into the store, mostly through the IncomingDataUpdater, then to the
 * UI listener. Status keys also update the DeviceInfo and DeviceStatus records and the device
 * listener. The store is either passed in or built on first use from a StoreSource together with
 * its updater. The records and listeners are optional, and each path checks them.
 */
#include "store/DeviceDataController.h"

#include "presets/files/PresetData.h"
#include "protocol/ICmdSender.h"
#include "protocol/ParameterKeys.h"
#include "protocol/WireRecords.h"
#include "store/DeviceInfo.h"
#include "store/DeviceStatus.h"
#include "store/IDeviceDataListener.h"
#include "store/IUiDataController.h"
#include "store/IncomingDataUpdater.h"
#include "store/Logging.h"
#include "store/Subject.h"
#include "store/SubjectStore.h"
#include "store/UidTable.h"

#include <QDebug>
#include <algorithm>
#include <iterator>

namespace {

// Returns null, and logs whether the key was missing or had another type, so the setters can
// simply return.
template <typename S>
S* typedSubject(SubjectStore* store, const QString& key, const char* caller)
{
    Subject* s = store->subject(key);
    auto* typed = dynamic_cast<S*>(s);
    if (!typed)
        qCDebug(lcStore) << caller << (s ? "subject of another type:" : "no subject:") << key;
    return typed;
}

// Shared null check of the record handlers: a null record is logged and ignored.
bool present(const void* record, const char* caller)
{
    if (record)
        return true;
    qCDebug(lcStore) << caller << "no record";
    return false;
}

} // namespace

// The store is given directly here, so the updater is built at once.
DeviceDataController::DeviceDataController(SubjectStore* store, ICmdSender* sender)
    : m_store(store)
    , m_incomingDataUpdater(new IncomingDataUpdater(store))
    , m_sender(sender)
{}

// m_store stays null here; store() builds it on first use.
DeviceDataController::DeviceDataController(StoreSource storeSource, ICmdSender* sender)
    : m_storeSource(std::move(storeSource))
    , m_sender(sender)
{}

DeviceDataController::~DeviceDataController() = default;

void DeviceDataController::setDeviceRecords(DeviceInfo* info, DeviceStatus* status)
{
    m_info = info;
    m_status = status;
}

void DeviceDataController::setDevice(IDeviceDataListener* listener)
{
    m_deviceListener = listener;
}

void DeviceDataController::setDataListener(IUiDataController* listener)
{
    m_uiListener = listener;
}

void DeviceDataController::clearDataListener()
{
    m_uiListener = nullptr;
}

ICmdSender* DeviceDataController::cmdSender()
{
    return m_sender;
}

SubjectStore* DeviceDataController::subjectStore()
{
    return store();
}

// The first call runs the source and builds an updater for that store; later calls return the same
// store.
SubjectStore* DeviceDataController::store()
{
    if (!m_store) {
        m_store = m_storeSource();
        m_incomingDataUpdater = std::make_unique<IncomingDataUpdater>(m_store);
    }
    return m_store;
}

IncomingDataUpdater* DeviceDataController::updater()
{
    // Called for its side effect: in the lazy case this creates the updater before it is used.
    store();
    return m_incomingDataUpdater.get();
}

void DeviceDataController::setValue(const QString& key, const void* data, int len)
{
    // A preset file is outside input: it never lifts the unit's own access rights.
    SubjectStore* unitStore = store();
    // A refused key is neither stored nor sent.
    if (!unitStore->canChangeKey(key))
        return;
    unitStore->setValueFromUi(key, data, len);
    // The store is updated before the unit is told.
    sendValueToDevice(key, data, len);
}

void DeviceDataController::setIntValue(const QString& key, int32_t value)
{
    auto* s = typedSubject<ValueSubject<int>>(store(), key, "DeviceDataController::setIntValue()");
    if (!s)
        return;
    // The typed subject is assigned before setValue runs its access check, so this assignment
    // happens even when setValue then refuses the key.
    s->assignValue(value);
    const QByteArray bytes = valueBytes(value);
    // The subject's own key is passed on, not the caller's text.
    setValue(s->key(), bytes.constData(), bytes.size());
}

void DeviceDataController::setUIntValue(const QString& key, uint32_t value)
{
    auto* s = typedSubject<ValueSubject<unsigned int>>(store(), key, "DeviceDataController::setUIntValue()");
    if (!s)
        return;
    s->assignValue(value);
    const QByteArray bytes = valueBytes(value);
    setValue(s->key(), bytes.constData(), bytes.size());
}

void DeviceDataController::setFloatValue(const QString& key, float value)
{
    auto* s = typedSubject<ValueSubject<float>>(store(), key, "DeviceDataController::setFloatValue()");
    if (!s)
        return;
    s->assignValue(value);
    const QByteArray bytes = valueBytes(value);
    setValue(s->key(), bytes.constData(), bytes.size());
}

void DeviceDataController::setBoolValue(const QString& key, bool value)
{
    auto* s = typedSubject<ValueSubject<bool>>(store(), key, "DeviceDataController::setBoolValue()");
    if (!s)
        return;
    s->assignValue(value);
    const QByteArray bytes = valueBytes(value);
    setValue(s->key(), bytes.constData(), bytes.size());
}

void DeviceDataController::setStringValue(const QString& key, const QString& value)
{
    auto* s = typedSubject<StringSubject>(store(), key, "DeviceDataController::setStringValue()");
    if (!s)
        return;
    s->assignValue(value);
    // The string encoding also takes the subject's maxLength.
    const QByteArray bytes = valueBytes(value, s->maxLength);
    setValue(s->key(), bytes.constData(), bytes.size());
}

void DeviceDataController::sendValueToDevice(const QString& key, const void* data, int len)
{
    // Keys are mapped to the unit's uids through the shared table.
    const Uid uid = UidTable::instance()->uidForKey(key);
    m_sender->sendSetAttribute(uid, static_cast<const uint8_t*>(data), len);
}

void DeviceDataController::updateSubjectFromDevice(const QString& key, const void* data, int len)
{
    SubjectStore* unitStore = store();
    // The subject is looked up first so that its value type can be handed to the status decoding
    // below.
    const Subject* s = unitStore->subject(key);
    if (!s) {
        qCDebug(lcStore) << "DeviceDataController::updateSubjectFromDevice(): no subject:" << key;
        return;
    }
    unitStore->setValueFromDevice(key, data, len);
    // Order: store, then UI listener, then the status records and the device listener.
    if (m_uiListener)
        m_uiListener->onAttributeChanged(key, data, len);
    if (updateDeviceStatus(key, s->valueType(), data, len) && m_deviceListener)
        m_deviceListener->onStatusChanged();
}

bool DeviceDataController::updateDeviceStatus(const QString& key, int valueType, const void* data, int len)
{
    // Without both records no status is decoded, and false means no onStatusChanged.
    if (!m_info || !m_status)
        return false;

    // The name goes through the same text decoding for any length, with a negative length taken as
    // 0. Returning true also makes the caller send onStatusChanged after onNameChanged.
    if (key == QLatin1String(ParameterKey::kDeviceName)) {
        m_info->name = toString(valueType, data, qMax(0, len));
        if (m_deviceListener)
            m_deviceListener->onNameChanged();
        return true;
    }

    enum class Target
    {
        Output1Mute,
        Output2Mute,
        IsPowerOff,
        OperatingMode,
        LockUnit,
        LockedRights,
        UserRights,
        AdminRights,
        CurrentModeType,
    };
    // Maps each status key to the field it updates; the table is searched linearly, and a key not
    // in it is not a status key.
    static const struct
    {
        const char* key;
        Target target;
    } statusKeys[] = {
        {ParameterKey::kOutput1Mute, Target::Output1Mute},
        {ParameterKey::kOutput2Mute, Target::Output2Mute},
        {ParameterKey::kIsPowerOff, Target::IsPowerOff},
        {ParameterKey::kOperatingMode, Target::OperatingMode},
        {ParameterKey::kLockUnit, Target::LockUnit},
        {ParameterKey::kLockedAcessRights, Target::LockedRights},
        {ParameterKey::kUserAccessRights, Target::UserRights},
        {ParameterKey::kAdminAccessRights, Target::AdminRights},
        {ParameterKey::kCurrentModeTypeSubject, Target::CurrentModeType},
    };
    const auto* row = std::find_if(std::begin(statusKeys), std::end(statusKeys),
                                   [&key](const auto& r) { return key == QLatin1String(r.key); });
    if (row == std::end(statusKeys))
        return false;

    // The store ignores a number given fewer than its 4 bytes; the status follows it.
    if (!data || len < 4) {
        qCDebug(lcStore) << "DeviceDataController::updateDeviceStatus(): short value for" << key << "length"
                         << len;
        return false;
    }

    // The words are decoded once as unsigned, except the mode type, which is decoded as signed in
    // its case below.
    const uint32_t word = row->target == Target::CurrentModeType ? 0u : toUint32(valueType, data, len);
    switch (row->target) {
    case Target::Output1Mute:
        m_status->output1Mute = word != 0;
        break;
    case Target::Output2Mute:
        m_status->output2Mute = word != 0;
        break;
    case Target::IsPowerOff:
        m_status->isPowerOff = word != 0;
        // Power-off also clears the meter levels to a default block.
        if (m_status->isPowerOff)
            m_status->levels = DeviceGainLevels();
        break;
    case Target::OperatingMode:
        // Any nonzero operating mode counts as true.
        m_info->mode = word != 0;
        break;
    case Target::LockUnit:
        m_status->locked = word != 0;
        break;
    case Target::LockedRights:
        m_status->lockedAccessRights = word;
        break;
    case Target::UserRights:
        m_status->userAccessRights = word;
        break;
    case Target::AdminRights:
        m_status->adminAccessRights = word;
        qCDebug(lcStore) << "AdminAccessRights" << word;
        break;
    case Target::CurrentModeType:
        m_status->currentModeType = toInt32(valueType, data, len);
        break;
    }
    return true;
}

void DeviceDataController::onGainLevels(const float* r)
{
    if (!present(r, "DeviceDataController::onGainLevels()"))
        return;
    // The block is filled and sent only while a status record exists and the unit is powered on.
    DeviceGainLevels block;
    if (m_status && !m_status->isPowerOff) {
        // Each source feeds both inputs' mixes: its level shows twice.
        for (int s = 0; s < 4; ++s) {
            // Example: r[0] fills levels 0 and 1, and r[3] fills levels 6 and 7.
            block.levels[2 * s] = r[s];
            block.levels[2 * s + 1] = r[s];
        }
        for (int i = 4; i < MeterCount; ++i)
            block.levels[i + 4] = r[i];
        if (m_deviceListener)
            m_deviceListener->onLevelsReceived(&block);
    }
    // The store and the UI get the raw levels even while the unit is off or no status record is
    // set.
    updater()->updateGainLevels(r);
    if (m_uiListener)
        m_uiListener->onGainLevels(r);
}

void DeviceDataController::onSyncDevicePreset(const DspParameters* dsp)
{
    if (!present(dsp, "DeviceDataController::onSyncDevicePreset()"))
        return;
    // As in the other record handlers, the store is updated before the UI listener hears of it.
    updater()->updateDspParameters(dsp);
    if (m_uiListener)
        m_uiListener->onSyncDevicePreset(dsp);
}

void DeviceDataController::onSyncDeviceModes(const DeviceModes* modes)
{
    if (!present(modes, "DeviceDataController::onSyncDeviceModes()"))
        return;
    updater()->updateModes(modes);
    if (m_uiListener)
        m_uiListener->onSyncDeviceModes(modes);
}

void DeviceDataController::updateDeviceInit(const DeviceInitData* init)
{
    if (!present(init, "DeviceDataController::updateDeviceInit()"))
        return;
    qCDebug(lcStore) << "DeviceDataController::updateDeviceInit() enter";
    // The UI listener is told only after the subjects hold the new initial values.
    updater()->updateDeviceInitSubjects(init);
    qCDebug(lcStore)
        << "DeviceDataController::updateDeviceInit() m_incomingDataUpdater->updateDeviceInitSubjects "
           "finished";
    if (m_uiListener)
        m_uiListener->updateDeviceInit(init);
    qCDebug(lcStore) << "DeviceDataController::updateDeviceInit() exit";
}

void DeviceDataController::onSynDeviceVersion(const DeviceVersions* versions)
{
    if (!present(versions, "DeviceDataController::onSynDeviceVersion()"))
        return;
    // The store takes the versions before the UI listener is told.
    updater()->updateVersions(versions);
    if (m_uiListener)
        m_uiListener->onSynDeviceVersion(versions);
}

void DeviceDataController::onRecallPresetAttributes(const DevicePresetAttributes* preset)
{
    if (!present(preset, "DeviceDataController::onRecallPresetAttributes()"))
        return;
    updater()->updateRecallPreset(preset);
    if (m_uiListener)
        m_uiListener->onRecallPresetAttributes(preset);
    // After a recall, the operating mode and the output mutes come from the preset's DSP block
    // instead of single attribute updates.
    if (m_info)
        m_info->mode = preset->dsp.operatingMode != 0;
    if (m_status) {
        m_status->output1Mute = preset->dsp.outputChannels[0].mute != 0;
        m_status->output2Mute = preset->dsp.outputChannels[1].mute != 0;
    }
    // The device listener is told even when neither record is set.
    if (m_deviceListener)
        m_deviceListener->onStatusChanged();
}

void DeviceDataController::onReceivedPresetNames(const PresetName* names)
{
    if (!present(names, "DeviceDataController::onReceivedPresetNames()"))
        return;
    // The store takes the preset names before the UI listener is told.
    updater()->updatePresetNames(names);
    if (m_uiListener)
        m_uiListener->onReceivedPresetNames(names);
}
