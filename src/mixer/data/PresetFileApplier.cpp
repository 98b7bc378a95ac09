#include "mixer/data/PresetFileApplier.h"

#include "mixer/data/Logging.h"
#include "mixer/data/MixerData.h"
#include "presets/files/FileContainer.h"
#include "presets/files/PresetData.h"
#include "protocol/ICmdSender.h"
#include "store/IUiDataController.h"
#include "store/MixerGlobals.h"
#include "store/Subject.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <array>
#include <cstring>

namespace {

constexpr int kTextFieldSize = 16;
constexpr int kRecordSize = 68;

const QString kLockedRightsKey = QStringLiteral("PresetLockedAcessRights");
const QString kUserRightsKey = QStringLiteral("PresetUserAccessRights");
const QString kAdminRightsKey = QStringLiteral("PresetAdminAccessRights");
const QString kAdminPasswordKey = QStringLiteral("PresetAdminPassword");
const QString kDeveloperPasswordKey = QStringLiteral("PresetDeveloperPassword");

struct PresetAccessFields
{
    QString adminPassword;
    QString developerPassword;
    quint32 lockedRights = 0;
    quint32 userRights = 0;
    quint32 adminRights = 0;
};

QVariant itemValue(const PresetData& preset, const QString& key)
{
    const auto it = preset.items().constFind(key);
    return it == preset.items().constEnd() ? QVariant() : it->value;
}

PresetAccessFields accessOf(const PresetData& preset)
{
    PresetAccessFields f;
    f.adminPassword = itemValue(preset, kAdminPasswordKey).toString();
    f.developerPassword = itemValue(preset, kDeveloperPasswordKey).toString();
    f.lockedRights = itemValue(preset, kLockedRightsKey).toUInt();
    f.userRights = itemValue(preset, kUserRightsKey).toUInt();
    f.adminRights = itemValue(preset, kAdminRightsKey).toUInt();
    return f;
}

PresetAccessFields accessOf(const MixerData& mixerData)
{
    const DeviceSystemConfigData& c = mixerData.deviceSystemConfigData;
    return {c.presetAdminPassword, c.presetDeveloperPassword, c.presetLockedAcessRights,
            c.presetUserAccessRights, c.presetAdminAccessRights};
}

// Latin-1 bytes, cut to the field and zero-padded.
void writeTextField(QDataStream& out, const QString& text)
{
    QByteArray bytes = text.toLatin1().left(kTextFieldSize);
    bytes.append(QByteArray(kTextFieldSize - bytes.size(), '\0'));
    out.writeRawData(bytes.constData(), kTextFieldSize);
}

QByteArray buildRecord(const QString& name, qint32 index, const PresetAccessFields& access)
{
    QByteArray record;
    record.reserve(kRecordSize);
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    writeTextField(out, name);
    out << index;
    writeTextField(out, access.adminPassword);
    writeTextField(out, access.developerPassword);
    out << access.lockedRights << access.userRights << access.adminRights << qint32(0);
    return record;
}

SubjectValueType typeOfName(const QString& typeName)
{
    if (typeName == QLatin1String("uint32_t"))
        return SUBJECT_TYPE_UINT32;
    if (typeName == QLatin1String("int32_t"))
        return SUBJECT_TYPE_INT32;
    if (typeName == QLatin1String("float"))
        return SUBJECT_TYPE_FLOAT;
    if (typeName == QLatin1String("QString"))
        return SUBJECT_TYPE_STRING;
    return SUBJECT_TYPE_UNSET;
}

// On/off values travel as uint32 in presets and in the user interface's setters.
bool typeMatches(SubjectValueType fromFile, SubjectValueType subject)
{
    if (fromFile == subject)
        return true;
    return fromFile == SUBJECT_TYPE_UINT32 && subject == SUBJECT_TYPE_BOOL;
}

// Resets isLoadingPreset however the apply ends.
class LoadingPresetScope
{
public:
    LoadingPresetScope() { isLoadingPreset = true; }
    ~LoadingPresetScope() { isLoadingPreset = false; }
    LoadingPresetScope(const LoadingPresetScope&) = delete;
    LoadingPresetScope& operator=(const LoadingPresetScope&) = delete;
};

// The keys a preset holds; a file's other items (modes, unit rights, mode passwords)
// are never applied.
bool isPresetKey(const QString& key)
{
    static const PresetData defaults;
    return defaults.contains(key);
}

void sendRecord(const QByteArray& record)
{
    IUiDataController* controller = uiDataPathController();
    ICmdSender* sender = controller ? controller->cmdSender() : nullptr;
    if (!sender) {
        qCDebug(lcMixerData) << "PresetFileApplier::sendPresetAccessSettings(): no sender";
        return;
    }
    sender->sendSetPresetInfoCommand(record.constData());
}

void feedBack(const QString& key, const void* data, int length)
{
    if (IUiDataController* controller = uiDataPathController())
        controller->onAttributeChanged(key, data, length);
}

} // namespace

QByteArray presetInfoRecord(const PresetData& preset)
{
    return buildRecord(preset.currentPresetName(), preset.currentPresetIndex(), accessOf(preset));
}

PresetFileApplier::PresetFileApplier(MixerData* mixerData, std::function<void()> refresh)
    : m_mixerData(mixerData)
    , m_refresh(std::move(refresh))
{}

bool PresetFileApplier::isPresetAccessKey(const QString& key)
{
    return key == kLockedRightsKey || key == kUserRightsKey || key == kAdminRightsKey ||
           key == kAdminPasswordKey || key == kDeveloperPasswordKey;
}

bool PresetFileApplier::mayChangePresetAccess() const
{
    return m_mixerData && m_mixerData->accessRightsResolver.isDeveloperMode();
}

bool PresetFileApplier::applyContainer(const FileContainerContent& content)
{
    if (!content.valid || content.kind != PRESET_FILE)
        return false;
    applyPresetFileData(content.payload);
    return true;
}

void PresetFileApplier::applyPresetFileData(const QByteArray& payload)
{
    // Decided before anything of the file is applied.
    const bool mayChangeAccess = mayChangePresetAccess();
    LoadingPresetScope loading;
    PresetData preset;
    preset.fromBytes(payload);
    if (!mayChangeAccess) {
        for (auto it = preset.items().begin(); it != preset.items().end();) {
            if (isPresetAccessKey(it.key())) {
                qCDebug(lcMixerData)
                    << "PresetFileApplier: preset access item skipped outside developer mode:" << it.key();
                it = preset.items().erase(it);
            } else {
                ++it;
            }
        }
    }
    loadPresetValuesToUiAndDevice(preset);
    if (mayChangeAccess) {
        loadPresetAccessToMixerData(preset);
    } else if (m_mixerData) {
        m_mixerData->mixerTopPanelData.currentPresetIndex = preset.currentPresetIndex();
    }
    if (m_refresh)
        m_refresh();
    if (mayChangeAccess || !m_mixerData)
        sendPresetAccessSettings(preset);
    else
        sendRecord(
            buildRecord(preset.currentPresetName(), preset.currentPresetIndex(), accessOf(*m_mixerData)));
}

void PresetFileApplier::loadPresetValuesToUiAndDevice(const PresetData& preset)
{
    const SubjectStore* store = uiDataPathStore();
    for (const PresetItem& item : preset) {
        const SubjectValueType type = typeOfName(item.typeName);
        const Subject* subject = store ? store->subject(item.name) : nullptr;
        if (type == SUBJECT_TYPE_UNSET || !subject || !typeMatches(type, subject->valueType()) ||
            !isPresetKey(item.name)) {
            qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() skipped:" << item.name << item.typeName;
            continue;
        }
        const bool secret = item.name.endsWith(QLatin1String("Password"));
        switch (type) {
        case SUBJECT_TYPE_UINT32: {
            const uint32_t v = item.value.toUInt();
            qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() uint32_t" << item.name << v;
            setSubjectUInt(item.name, v);
            feedBack(item.name, &v, int(sizeof v));
            break;
        }
        case SUBJECT_TYPE_INT32: {
            const int32_t v = item.value.toInt();
            qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() int32_t" << item.name << v;
            setSubjectInt(item.name, v);
            feedBack(item.name, &v, int(sizeof v));
            break;
        }
        case SUBJECT_TYPE_FLOAT: {
            const float v = item.value.toFloat();
            qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() float" << item.name << v;
            setSubjectFloat(item.name, v);
            feedBack(item.name, &v, int(sizeof v));
            break;
        }
        default: {
            const QString v = item.value.toString();
            if (secret)
                qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() QString" << item.name;
            else
                qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() QString" << item.name << v;
            setSubjectString(item.name, v);
            const QByteArray bytes = v.toLatin1();
            feedBack(item.name, bytes.constData(), bytes.size());
            break;
        }
        }
    }
}

void PresetFileApplier::loadPresetAccessToMixerData(const PresetData& preset)
{
    if (!m_mixerData)
        return;
    m_mixerData->mixerTopPanelData.currentPresetIndex = preset.currentPresetIndex();
    const PresetAccessFields access = accessOf(preset);
    DeviceSystemConfigData& config = m_mixerData->deviceSystemConfigData;
    config.presetLockedAcessRights = access.lockedRights;
    config.presetUserAccessRights = access.userRights;
    config.presetAdminAccessRights = access.adminRights;
    config.presetAdminPassword = access.adminPassword;
    config.presetDeveloperPassword = access.developerPassword;
}

void PresetFileApplier::sendPresetAccessSettings(const PresetData& preset)
{
    sendRecord(presetInfoRecord(preset));
}
