/*
 * Turns a preset, read either from a file container or from a raw payload, into subject values on
 * the user-interface data path, into the mixer window's record, and into a 68-byte preset-info
 * record sent to the unit. applyPreset is the single route through it. It fixes the access rule
 * first and keeps isLoadingPreset set for the whole apply. It then lets the rule strip the file's
 * access items, writes each accepted item through the typed setters and feeds it back. After that
 * it updates the record, calls the refresh callback and sends the info record. The two helpers
 * that reach the controller do nothing when it is absent.
 */
#include "mixer/data/PresetFileApplier.h"

#include "mixer/data/Logging.h"
#include "mixer/data/MixerData.h"
#include "presets/files/FileContainer.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetFileReader.h"
#include "protocol/ICmdSender.h"
#include "store/IUiDataController.h"
#include "store/MixerGlobals.h"
#include "store/PresetAccessRule.h"
#include "store/Subject.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <array>
#include <cstring>

namespace {

// Three text fields (name, admin and developer password) plus the index, three rights words and
// one reserved word give 3 * 16 + 5 * 4 = 68 bytes.
constexpr int kTextFieldSize = 16;
// Used only to reserve the buffer; the record's real size comes from the fields buildRecord
// writes.
constexpr int kRecordSize = 68;

// Gives accessRule the unit's current preset passwords and rights words when a MixerData record is
// present.
PresetAccessValues accessOf(const MixerData& mixerData)
{
    const DeviceSystemConfigData& c = mixerData.deviceSystemConfigData;
    PresetAccessValues values;
    values.adminPassword = c.presetAdminPassword;
    values.developerPassword = c.presetDeveloperPassword;
    values.lockedRights = c.presetLockedAcessRights;
    values.userRights = c.presetUserAccessRights;
    values.adminRights = c.presetAdminAccessRights;
    return values;
}

// Latin-1 bytes, cut to the field and zero-padded.
void writeTextField(QDataStream& out, const QString& text)
{
    // A 20-character name keeps its first 16 bytes, and a 5-character one gets 11 zero bytes; a
    // field filled to exactly 16 bytes carries no terminating zero.
    QByteArray bytes = text.toLatin1().left(kTextFieldSize);
    bytes.append(QByteArray(kTextFieldSize - bytes.size(), '\0'));
    out.writeRawData(bytes.constData(), kTextFieldSize);
}

QByteArray buildRecord(const QString& name, qint32 index, const PresetAccessValues& access)
{
    QByteArray record;
    record.reserve(kRecordSize);
    QDataStream out(&record, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, so this line is what makes the index and the words
    // little-endian as the record requires.
    out.setByteOrder(QDataStream::LittleEndian);
    writeTextField(out, name);
    out << index;
    writeTextField(out, access.adminPassword);
    writeTextField(out, access.developerPassword);
    // The trailing qint32(0) is the 4 reserved bytes; the order of these words is the record
    // layout.
    out << access.lockedRights << access.userRights << access.adminRights << qint32(0);
    return record;
}

// No type name maps to a bool subject type, so on/off items reach bool subjects only through
// typeMatches; an unknown name such as "double" gives SUBJECT_TYPE_UNSET and the item is skipped.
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
    // A "uint32_t" item fits a bool subject, but the reverse does not hold, and "int32_t" never
    // fits a uint32 subject.
    if (fromFile == subject)
        return true;
    return fromFile == SUBJECT_TYPE_UINT32 && subject == SUBJECT_TYPE_BOOL;
}

// Resets isLoadingPreset however the apply ends.
class LoadingPresetScope
{
public:
    // The destructor also runs when an exception leaves applyPreset, so the flag cannot stay set.
    LoadingPresetScope() { isLoadingPreset = true; }
    ~LoadingPresetScope() { isLoadingPreset = false; }
    LoadingPresetScope(const LoadingPresetScope&) = delete;
    LoadingPresetScope& operator=(const LoadingPresetScope&) = delete;
};

// The keys a preset holds; a file's other items (modes, unit rights, mode passwords)
// are never applied.
bool isPresetKey(const QString& key)
{
    // Built once on first use; the key set of a default PresetData defines which names count as
    // preset keys.
    static const PresetData defaults;
    return defaults.contains(key);
}

void sendRecord(const QByteArray& record)
{
    IUiDataController* controller = uiDataPathController();
    // Either a missing controller or a controller without a sender drops the record with only a
    // debug line.
    ICmdSender* sender = controller ? controller->cmdSender() : nullptr;
    if (!sender) {
        qCDebug(lcMixerData) << "PresetFileApplier::sendPresetAccessSettings(): no sender";
        return;
    }
    sender->sendSetPresetInfoCommand(record.constData());
}

void feedBack(const QString& key, const void* data, int length)
{
    // Hands the value over as raw bytes of the given length, as though the unit had reported it.
    if (IUiDataController* controller = uiDataPathController())
        controller->onAttributeChanged(key, data, length);
}

} // namespace

// Uses the preset's own passwords and rights words, not the access rule that applyPreset applies.
QByteArray presetInfoRecord(const PresetData& preset)
{
    return buildRecord(preset.currentPresetName(), preset.currentPresetIndex(),
                       PresetAccessRule::valuesOf(preset));
}

PresetFileApplier::PresetFileApplier(MixerData* mixerData, std::function<void()> refresh)
    : m_mixerData(mixerData)
    , m_refresh(std::move(refresh))
{}

PresetAccessRule PresetFileApplier::accessRule() const
{
    // When there is no record, the rule comes from the store; when there is neither, a
    // default-constructed rule is used.
    if (m_mixerData)
        return PresetAccessRule(m_mixerData->accessRightsResolver.isDeveloperMode(), accessOf(*m_mixerData));
    const SubjectStore* store = uiDataPathStore();
    return store ? PresetAccessRule::of(*store) : PresetAccessRule();
}

bool PresetFileApplier::applyContainer(const FileContainerContent& content)
{
    PresetData preset;
    // A preset the reader rejects returns false before anything is set or sent.
    if (!PresetFileReader::presetFromContent(content, &preset))
        return false;
    applyPreset(preset);
    return true;
}

bool PresetFileApplier::applyPresetFileData(const QByteArray& payload)
{
    PresetData preset;
    if (!PresetFileReader::readPreset(payload, &preset))
        return false;
    applyPreset(preset);
    return true;
}

// The preset is taken by value because dropFileAccess removes items from it.
void PresetFileApplier::applyPreset(PresetData preset)
{
    // Decided before anything of the file is applied.
    const PresetAccessRule rule = accessRule();
    // The flag stays set through the values, the refresh and the send, and is cleared when this
    // function returns.
    LoadingPresetScope loading;
    // Items dropped here are gone from the preset before the values are loaded, so they are never
    // set.
    if (const int dropped = rule.dropFileAccess(preset))
        qCDebug(lcMixerData) << "PresetFileApplier:" << dropped
                             << "preset access items skipped outside developer mode";
    loadPresetValuesToUiAndDevice(preset);
    // With file access taken, the index, passwords and rights words all go into the record;
    // otherwise only the index does. Without a record, nothing is written.
    if (rule.takesFileAccess()) {
        loadPresetAccessToMixerData(preset);
    } else if (m_mixerData) {
        m_mixerData->mixerTopPanelData.currentPresetIndex = preset.currentPresetIndex();
    }
    // Runs after the record is updated, so the refresh sees the new index and access.
    if (m_refresh)
        m_refresh();
    // rule.accessFor decides whether the file's access values or the unit's own go into the sent
    // record.
    sendRecord(buildRecord(preset.currentPresetName(), preset.currentPresetIndex(), rule.accessFor(preset)));
}

void PresetFileApplier::loadPresetValuesToUiAndDevice(const PresetData& preset)
{
    // When there is no store, no subject is found and every item is skipped.
    const SubjectStore* store = uiDataPathStore();
    // One line for the file, however many items it brings that are skipped.
    int skipped = 0;
    QString firstSkipped;
    for (const PresetItem& item : preset) {
        const SubjectValueType type = typeOfName(item.typeName);
        const Subject* subject = store ? store->subject(item.name) : nullptr;
        // An item is skipped for an unknown type name, a missing subject, a mismatched type, or a
        // name outside the preset keys.
        if (type == SUBJECT_TYPE_UNSET || !subject || !typeMatches(type, subject->valueType()) ||
            !isPresetKey(item.name)) {
            // Only the first skipped name is kept for the single summary line.
            if (skipped++ == 0)
                firstSkipped = item.name;
            continue;
        }
        // The check keeps password values out of the log, but it is applied only in the string
        // branch.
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
        // The only type that reaches this branch is SUBJECT_TYPE_STRING, because unset types are
        // skipped above and typeOfName never yields any other.
        default: {
            const QString v = item.value.toString();
            if (secret)
                qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() QString" << item.name;
            else
                qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() QString" << item.name << v;
            setSubjectString(item.name, v);
            const QByteArray bytes = v.toLatin1();
            // The bytes are fed back with their Latin-1 length and no terminating zero.
            feedBack(item.name, bytes.constData(), bytes.size());
            break;
        }
        }
    }
    if (skipped > 0)
        qCDebug(lcMixerData) << "loadPresetValuesToUiAndDevice() skipped" << skipped
                             << "items without a matching preset subject, the first" << firstSkipped;
}

void PresetFileApplier::loadPresetAccessToMixerData(const PresetData& preset)
{
    // Called from applyPreset only when the rule takes file access; it is public as well.
    if (!m_mixerData)
        return;
    m_mixerData->mixerTopPanelData.currentPresetIndex = preset.currentPresetIndex();
    // A key missing from the preset reads as an empty text or 0, so those values overwrite the
    // record.
    const PresetAccessValues access = PresetAccessRule::valuesOf(preset);
    DeviceSystemConfigData& config = m_mixerData->deviceSystemConfigData;
    config.presetLockedAcessRights = access.lockedRights;
    config.presetUserAccessRights = access.userRights;
    config.presetAdminAccessRights = access.adminRights;
    config.presetAdminPassword = access.adminPassword;
    config.presetDeveloperPassword = access.developerPassword;
}

void PresetFileApplier::sendPresetAccessSettings(const PresetData& preset)
{
    // Unlike applyPreset, this sends the preset's own access values regardless of mode.
    sendRecord(presetInfoRecord(preset));
}
