/*
 * Writes what a unit reports into its SubjectStore key by key and, when a notifier is set, passes
 * each written value on as bytes. Most records come in two forms. One is a pointer, checked for
 * null with a log line. The other is raw bytes, decoded through fromBytes. Both forms end in the
 * same write method, so both write the same keys. Each typed setter writes the store before
 * notifying, so the store already holds a value when the notifier hears of it. Meter levels are
 * the exception: they go straight to store slots and are never notified.
 */
#include "store/IncomingDataUpdater.h"

#include "protocol/DspParameterKeys.h"
#include "protocol/ParameterKeys.h"
#include "protocol/WireRecords.h"
#include "store/IUiNotifier.h"
#include "store/Logging.h"
#include "store/SubjectStore.h"

#include <QDebug>
#include <QtEndian>
#include <array>
#include <cstring>
#include <iterator>

namespace {

// The received bytes, or nothing for a null pointer or a negative length.
QByteArray received(const void* data, int length)
{
    if (!data || length <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char*>(data), length);
}

// Raw bytes pass through received first, so a null pointer or a non-positive length decodes from
// an empty array.
template <typename Record>
Record recordFrom(const void* data, int length)
{
    Record record;
    fromBytes(received(data, length), record);
    return record;
}

// Shared null check for the pointer overloads. The caller's name goes into the log line, so a
// skipped update can be traced.
bool present(const void* record, const char* caller)
{
    if (record)
        return true;
    qCDebug(lcStore) << caller << "no record";
    return false;
}

// Keys number presets from 1: presetNameKey(1) gives "Preset1Name", the key for preset index 0.
QString presetNameKey(int number)
{
    return QLatin1String("Preset") + QString::number(number) + QLatin1String("Name");
}

} // namespace

// Every setter writes through m_store without a null check, so a store must be given here.
IncomingDataUpdater::IncomingDataUpdater(SubjectStore* store)
    : m_store(store)
{}

// A null notifier turns notification off, while store writes go on.
void IncomingDataUpdater::setNotifier(IUiNotifier* notifier)
{
    m_notifier = notifier;
}

// Packs the word as four little-endian bytes, so 258 becomes 02 01 00 00. Without a notifier,
// nothing is built.
void IncomingDataUpdater::notifyWord(const QString& key, uint32_t bits)
{
    if (!m_notifier)
        return;
    uchar bytes[4];
    qToLittleEndian(bits, bytes);
    m_notifier->notify(key, bytes, int(sizeof bytes));
}

// The signed value is passed on as its two's-complement bits, so -1 notifies as ff ff ff ff.
void IncomingDataUpdater::setIntValue(const QString& key, int32_t value)
{
    m_store->setIntValue(key, value);
    notifyWord(key, uint32_t(value));
}

void IncomingDataUpdater::setUIntValue(const QString& key, uint32_t value)
{
    m_store->setUIntValue(key, value);
    notifyWord(key, value);
}

// The float's bit pattern is copied, not converted, so 1.0f notifies as 00 00 80 3f. With notify
// false, only the store is written.
void IncomingDataUpdater::setFloatValue(const QString& key, float value, bool notify)
{
    m_store->setFloatValue(key, value);
    if (!notify)
        return;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    notifyWord(key, bits);
}

// The fixed-size text field is turned into bytes once, and the store and the notifier get exactly
// the same bytes.
void IncomingDataUpdater::setStringValue(const QString& key, const char* field, int size)
{
    const QByteArray text = TextField::bytes(field, size);
    m_store->setStringValue(key, text.constData(), text.size());
    if (m_notifier)
        m_notifier->notify(key, text.constData(), text.size());
}

// The store takes the QString, while the notifier gets its UTF-8 bytes. A non-ASCII name therefore
// notifies with more bytes than it has characters.
void IncomingDataUpdater::setStringValue(const QString& key, const QString& text)
{
    m_store->setStringValue(key, text);
    if (m_notifier) {
        const QByteArray bytes = text.toUtf8();
        m_notifier->notify(key, bytes.constData(), bytes.size());
    }
}

void IncomingDataUpdater::updateGainLevels(const float* r)
{
    if (!present(r, "IncomingDataUpdater::updateGainLevels()"))
        return;
    // Meters arrive many times a second for every unit: the keys are looked up once.
    // Sources first (each level feeds the mixes of both inputs), then the channels,
    // then the limiters; no notification for any of them.
    struct MeterKey
    {
        const char* key;
        int level;
    };
    // Sixteen store keys are fed from twelve levels. Levels 0 to 3 each fill two keys, and levels
    // 4 to 11 fill one key each.
    static const MeterKey kKeys[] = {{"Analog1Level1", 0},
                                     {"Analog1Level2", 0},
                                     {"Analog2Level1", 1},
                                     {"Analog2Level2", 1},
                                     {"Aes1Level1", 2},
                                     {"Aes1Level2", 2},
                                     {"Aes2Level1", 3},
                                     {"Aes2Level2", 3},
                                     {"Input1Level", 4},
                                     {"Input2Level", 5},
                                     {"Output1Level", 6},
                                     {"Output2Level", 7},
                                     {"Input1RMSLimiterLevel", 8},
                                     {"Input2RMSLimiterLevel", 9},
                                     {"Output1LimiterLevel", 10},
                                     {"Output2LimiterLevel", 11}};
    // The slots are looked up on the first call only and shared by every updater. floatSlot is a
    // static function of SubjectStore, so a slot does not depend on which store it is used with.
    static const std::array<int, std::size(kKeys)> kSlots = [] {
        std::array<int, std::size(kKeys)> found{};
        for (size_t i = 0; i < found.size(); ++i)
            found[i] = SubjectStore::floatSlot(QLatin1String(kKeys[i].key));
        return found;
    }();
    // r must hold at least twelve floats, since the highest level read is r[11].
    for (size_t i = 0; i < kSlots.size(); ++i)
        m_store->setFloatAtSlot(kSlots[i], r[kKeys[i].level]);
}

// A short or missing payload still writes all sixteen keys, from whatever fromBytes leaves in the
// record.
void IncomingDataUpdater::updateGainLevels(const void* data, int length)
{
    const MeterLevels meters = recordFrom<MeterLevels>(data, length);
    updateGainLevels(meters.levels);
}

void IncomingDataUpdater::updateSystemConfig(const DeviceSystemConfig* config)
{
    if (present(config, "IncomingDataUpdater::updateSystemConfig()"))
        writeSystemConfig(*config);
}

// The raw form has no presence check: even an empty payload writes every key.
void IncomingDataUpdater::updateSystemConfig(const void* data, int length)
{
    writeSystemConfig(recordFrom<DeviceSystemConfig>(data, length));
}

// Writes nine keys in this order: six system parameters, then the three access-rights words. Each
// value is cast to uint32_t and notified as a little-endian word.
void IncomingDataUpdater::writeSystemConfig(const DeviceSystemConfig& c)
{
    using C = DeviceSystemConfig;
    setUIntValue(QStringLiteral("DisplayMode"), uint32_t(c.params[C::DisplayMode]));
    setUIntValue(QLatin1String(ParameterKey::kLockUnit), uint32_t(c.params[C::LockUnit]));
    setUIntValue(QLatin1String(ParameterKey::kIsPowerOff), uint32_t(c.params[C::IsPowerOff]));
    setUIntValue(QStringLiteral("PowerOnPreset"), uint32_t(c.params[C::PowerOnPreset]));
    setUIntValue(QStringLiteral("ReadOnlyPresetRange"), uint32_t(c.params[C::ReadOnlyPresetRange]));
    setUIntValue(QStringLiteral("AutoPowerDown"), uint32_t(c.params[C::AutoPowerDown]));
    setUIntValue(QLatin1String(ParameterKey::kLockedAcessRights), uint32_t(c.accessRights[C::LockedRights]));
    setUIntValue(QLatin1String(ParameterKey::kUserAccessRights), uint32_t(c.accessRights[C::UserRights]));
    setUIntValue(QLatin1String(ParameterKey::kAdminAccessRights), uint32_t(c.accessRights[C::AdminRights]));
}

void IncomingDataUpdater::updateModes(const DeviceModes* modes)
{
    if (present(modes, "IncomingDataUpdater::updateModes()"))
        writeModes(*modes);
}

void IncomingDataUpdater::updateModes(const void* data, int length)
{
    writeModes(recordFrom<DeviceModes>(data, length));
}

// The three passwords are written from fixed-size fields, and the current mode type is written
// last as a signed word.
void IncomingDataUpdater::writeModes(const DeviceModes& m)
{
    setStringValue(QLatin1String(ParameterKey::kUserModePassword), m.user.password);
    setStringValue(QLatin1String(ParameterKey::kAdminModePassword), m.admin.password);
    setStringValue(QLatin1String(ParameterKey::kDeveloperModePassword), m.developer.password);
    setIntValue(QLatin1String(ParameterKey::kCurrentModeTypeSubject), m.currentModeType);
}

void IncomingDataUpdater::updateVersions(const DeviceVersions* versions)
{
    if (present(versions, "IncomingDataUpdater::updateVersions()"))
        writeVersions(*versions);
}

void IncomingDataUpdater::updateVersions(const void* data, int length)
{
    writeVersions(recordFrom<DeviceVersions>(data, length));
}

void IncomingDataUpdater::writeVersions(const DeviceVersions& v)
{
    setStringValue(QStringLiteral("MCUFirmwareVersion"), v.mcuVersion);
    setStringValue(QStringLiteral("DSPFirmwareVersion"), v.dspVersion);
    // The firmware version the program compares is the MCU's.
    setStringValue(QLatin1String(ParameterKey::kFirmwareVersion), v.mcuVersion);
}

// Writes PresetNameCount keys from Preset1Name upward, so names must point to at least that many
// records.
void IncomingDataUpdater::updatePresetNames(const PresetName* names)
{
    if (!present(names, "IncomingDataUpdater::updatePresetNames()"))
        return;
    for (int i = 0; i < PresetNameCount; ++i)
        setStringValue(presetNameKey(i + 1), names[i].name);
}

void IncomingDataUpdater::updatePresetNames(const void* data, int length)
{
    QByteArray bytes = received(data, length);
    // A short reply is padded to the full size, so the stream below always has bytes for
    // PresetNameCount records.
    WireRecords::padToSize(bytes, PresetNameCount * PresetName::WireSize, "PresetName[100]");
    PresetName names[PresetNameCount];
    QDataStream stream(bytes);
    // The stream is set to the wire format before any record is read from it.
    setWireFormat(stream);
    for (PresetName& name : names)
        stream >> name;
    updatePresetNames(names);
}

void IncomingDataUpdater::updatePresetInfo(const PresetInfo& info)
{
    // A header that names no preset location is ignored as a whole.
    if (info.index < 0 || info.index >= PresetNameCount) {
        qCDebug(lcStore) << "IncomingDataUpdater::updatePresetInfo(): preset index" << info.index
                         << "out of range, header ignored";
        return;
    }
    // For example, index 4 writes 4 as the current index, writes the current name, and writes the
    // same name into Preset5Name, which keeps the name list in step.
    setIntValue(QLatin1String(ParameterKey::kCurrentPresetIndex), info.index);
    setStringValue(QLatin1String(ParameterKey::kCurrentPresetName), info.name);
    setStringValue(presetNameKey(info.index + 1), info.name);
}

void IncomingDataUpdater::updatePresetAccess(const PresetAccess& a)
{
    setUIntValue(QLatin1String(ParameterKey::kPresetLockedAcessRights), a.lockedAccessRights);
    setUIntValue(QLatin1String(ParameterKey::kPresetUserAccessRights), a.userAccessRights);
    setUIntValue(QLatin1String(ParameterKey::kPresetAdminAccessRights), a.adminAccessRights);
    setStringValue(QLatin1String(ParameterKey::kPresetAdminPassword), a.adminPassword);
    setStringValue(QLatin1String(ParameterKey::kPresetDeveloperPassword), a.developerPassword);
}

void IncomingDataUpdater::updateNetwork(const NetworkConfigData& network)
{
    // The store keeps a manual flag, the inverse of the unit's DHCP flag: dhcp 0 stores 1, and any
    // other value stores 0.
    setUIntValue(QLatin1String(ParameterKey::kNetworkIsManually), network.dhcp == 0 ? 1u : 0u);
    setStringValue(QLatin1String(ParameterKey::kNetworkIpAddress), TextField::latin1(network.ipAddress));
    setStringValue(QLatin1String(ParameterKey::kNetworkSubnetMask), TextField::latin1(network.subnetMask));
}

void IncomingDataUpdater::updateDspParameters(const DspParameters* dsp)
{
    if (present(dsp, "IncomingDataUpdater::updateDspParameters()"))
        writeDspParameters(*dsp);
}

void IncomingDataUpdater::updateDspParameters(const void* data, int length)
{
    writeDspParameters(recordFrom<DspParameters>(data, length));
}

// The field table decides both the key and the setter for each field. Every float field is
// notified, and text fields are read at TextSize bytes.
void IncomingDataUpdater::writeDspParameters(const DspParameters& dsp)
{
    using Kind = DspParameterKeys::Kind;
    for (const DspParameterKeys::Field& field : DspParameterKeys::fields()) {
        switch (field.kind) {
        case Kind::Int:
            setIntValue(field.key, DspParameterKeys::word(dsp, field));
            break;
        case Kind::UInt:
            setUIntValue(field.key, uint32_t(DspParameterKeys::word(dsp, field)));
            break;
        case Kind::Float:
            setFloatValue(field.key, DspParameterKeys::number(dsp, field), true);
            break;
        case Kind::Text:
            setStringValue(field.key, DspParameterKeys::text(dsp, field), DspParameterKeys::TextSize);
            break;
        }
    }
}

void IncomingDataUpdater::updateRecallPreset(const DevicePresetAttributes* preset)
{
    // Writes preset info, then access, then DSP values. An out-of-range preset index skips only
    // the info part; access and DSP are still written.
    if (!present(preset, "IncomingDataUpdater::updateRecallPreset()"))
        return;
    updatePresetInfo(preset->info);
    updatePresetAccess(preset->access);
    writeDspParameters(preset->dsp);
}

// The raw record is decoded into a local copy, so the pointer form's null check always passes
// here.
void IncomingDataUpdater::updateRecallPreset(const void* data, int length)
{
    const DevicePresetAttributes preset = recordFrom<DevicePresetAttributes>(data, length);
    updateRecallPreset(&preset);
}

// The init record fans out to the shared writers in this order, with DeviceID last. An
// out-of-range preset index skips only the preset info, and everything else is still written.
void IncomingDataUpdater::updateDeviceInitSubjects(const DeviceInitData* init)
{
    if (!present(init, "IncomingDataUpdater::updateDeviceInitSubjects()"))
        return;
    updatePresetInfo(init->presetInfo);
    updatePresetAccess(init->presetAccess);
    writeModes(init->modes);
    updateNetwork(init->network);
    writeDspParameters(init->dsp);
    writeSystemConfig(init->systemConfig);
    writeVersions(init->versions);
    setStringValue(QStringLiteral("DeviceID"), init->deviceId.constData(), init->deviceId.size());
}

void IncomingDataUpdater::updateDeviceInitSubjects(const void* data, int length)
{
    // Even an empty payload yields a full record, so every init key is written.
    const DeviceInitData init = recordFrom<DeviceInitData>(data, length);
    updateDeviceInitSubjects(&init);
}
