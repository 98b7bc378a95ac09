/*
 * Converts a unit's preset record (info, access rights and DSP parameters) into keyed items of a
 * PresetData and back. Going to the preset, three helpers write one item per carried key through
 * setItem, which adds a missing item along with its name and type name. Going to the record, it is
 * reset to default, filled from the items and then sealed. DSP fields come from the
 * DspParameterKeys::fields() table, where the kind of each field chooses how its word, number or
 * text is read or written. A missing item, or one that is no number, yields zero or empty text.
 */
#include "presets/files/PresetDataConverter.h"

#include "presets/files/PresetData.h"
#include "protocol/DspParameterKeys.h"
#include "protocol/ParameterKeys.h"
#include "protocol/WireRecords.h"

namespace {

// Text has no return of its own and falls to the final return, so it yields "QString" as well.
QString typeNameOf(DspParameterKeys::Kind kind)
{
    switch (kind) {
    case DspParameterKeys::Kind::Int:
        return QStringLiteral("int32_t");
    case DspParameterKeys::Kind::UInt:
        return QStringLiteral("uint32_t");
    case DspParameterKeys::Kind::Float:
        return QStringLiteral("float");
    case DspParameterKeys::Kind::Text:
        break;
    }
    return QStringLiteral("QString");
}

// The item of a key (inserted when missing); only its value is set. An item that
// was missing gets its name and type name too, so that it is written out whole.
void setItem(PresetData& preset, const QString& key, DspParameterKeys::Kind kind, const QVariant& value)
{
    PresetItem& item = preset[key];
    // An empty name marks an item that was just inserted. An existing item keeps its name and type
    // name even when the kind passed here differs.
    if (item.name.isEmpty()) {
        item.name = key;
        item.typeName = typeNameOf(kind);
    }
    item.value = value;
}

// Latin-1 text up to the first zero byte, never past the field.
template <int N>
QString fieldText(const char (&field)[N])
{
    return TextField::latin1(field);
}

// For text fields reached through a pointer, where the size is not part of the type; the DSP texts
// pass DspParameterKeys::TextSize here.
QString fieldText(const char* field, int size)
{
    return TextField::latin1(field, size);
}

// At most the first size bytes of the text in Latin-1 (a character outside Latin-1
// becomes '?'); the rest of the field is zero.
void assignText(char* field, int size, const QString& text)
{
    TextField::assign(field, size, text.toLatin1());
}

// N is taken from the array type, so the whole declared field is the limit; a char[16] field gets
// size 16.
template <int N>
void assignText(char (&field)[N], const QString& text)
{
    assignText(field, N, text);
}

// The value of a key; invalid for a missing item. Reading never adds items.
QVariant valueOf(const PresetData& preset, const QString& key)
{
    // constFind instead of operator[], so a lookup of an absent key leaves the preset unchanged.
    const auto it = preset.items().constFind(key);
    return it == preset.items().constEnd() ? QVariant() : it->value;
}

// Numbers of an item; 0 for a missing item or a value that is no number.
int32_t intOf(const PresetData& preset, const QString& key)
{
    bool ok = false;
    // A missing item gives an invalid QVariant and a value such as the text "abc" fails to
    // convert; in both cases ok stays false and the result is 0.
    const int32_t value = valueOf(preset, key).toInt(&ok);
    return ok ? value : 0;
}

uint32_t uintOf(const PresetData& preset, const QString& key)
{
    bool ok = false;
    const uint32_t value = valueOf(preset, key).toUInt(&ok);
    return ok ? value : 0;
}

float floatOf(const PresetData& preset, const QString& key)
{
    bool ok = false;
    const float value = valueOf(preset, key).toFloat(&ok);
    return ok ? value : 0.0f;
}

QString textOf(const PresetData& preset, const QString& key)
{
    // A missing item gives an empty QString, which assignText turns into an all-zero field.
    return valueOf(preset, key).toString();
}

// The protocol key constants are turned into QStrings once, so each lookup and insertion below
// reuses them.
const QString CurrentPresetIndex = QLatin1String(ParameterKey::kCurrentPresetIndex);
const QString CurrentPresetName = QLatin1String(ParameterKey::kCurrentPresetName);
const QString PresetAdminAccessRights = QLatin1String(ParameterKey::kPresetAdminAccessRights);
const QString PresetLockedAcessRights = QLatin1String(ParameterKey::kPresetLockedAcessRights);
const QString PresetUserAccessRights = QLatin1String(ParameterKey::kPresetUserAccessRights);
const QString PresetAdminPassword = QLatin1String(ParameterKey::kPresetAdminPassword);
const QString PresetDeveloperPassword = QLatin1String(ParameterKey::kPresetDeveloperPassword);

} // namespace

// Items already in the preset that no helper writes are left as they are; only the carried keys
// are overwritten.
void PresetDataConverter::devicePresetToPresetData(PresetData& presetData,
                                                   const DevicePresetAttributes& devicePreset) const
{
    presetInfoToPresetData(presetData, devicePreset.info);
    presetAccessToPresetData(presetData, devicePreset.access);
    dspParametersToPresetData(presetData, devicePreset.dsp);
}

void PresetDataConverter::presetDataToDevicePreset(DevicePresetAttributes& devicePreset,
                                                   PresetData& presetData) const
{
    // The record is reset first, so no part of the previous record survives in fields the helpers
    // do not write.
    devicePreset = DevicePresetAttributes();
    presetInfoFromPresetData(devicePreset.info, presetData);
    presetAccessFromPresetData(devicePreset.access, presetData);
    dspParametersFromPresetData(devicePreset.dsp, presetData);
    // Sealing runs last, once every field is filled, because the marks and the checksum belong to
    // the finished record.
    devicePreset.seal();
}

void PresetDataConverter::presetInfoToPresetData(PresetData& presetData, const PresetInfo& info) const
{
    using Kind = DspParameterKeys::Kind;
    // The index is widened to int; on the way back it is read through currentPresetIndex().
    setItem(presetData, CurrentPresetIndex, Kind::Int, QVariant(int(info.index)));
    setItem(presetData, CurrentPresetName, Kind::Text, QVariant(fieldText(info.name)));
}

void PresetDataConverter::presetAccessToPresetData(PresetData& presetData, const PresetAccess& access) const
{
    using Kind = DspParameterKeys::Kind;
    // Crosswise, as stored files and units have them.
    setItem(presetData, PresetAdminAccessRights, Kind::UInt, QVariant(uint(access.lockedAccessRights)));
    setItem(presetData, PresetLockedAcessRights, Kind::UInt, QVariant(uint(access.userAccessRights)));
    setItem(presetData, PresetUserAccessRights, Kind::UInt, QVariant(uint(access.adminAccessRights)));
    setItem(presetData, PresetAdminPassword, Kind::Text, QVariant(fieldText(access.adminPassword)));
    setItem(presetData, PresetDeveloperPassword, Kind::Text, QVariant(fieldText(access.developerPassword)));
}

void PresetDataConverter::dspParametersToPresetData(PresetData& presetData, const DspParameters& dsp) const
{
    using Kind = DspParameterKeys::Kind;
    // Each field in the table produces exactly one item, so the preset holds at least as many DSP
    // items as the table has fields.
    for (const DspParameterKeys::Field& field : DspParameterKeys::fields()) {
        QVariant value;
        switch (field.kind) {
        case Kind::Int:
            // An Int field flagged presetUInt is stored as unsigned, so a word of -1 becomes
            // 4294967295. A newly inserted item still gets the type name "int32_t", because that
            // name comes from field.kind.
            if (field.presetUInt)
                value = QVariant(uint(DspParameterKeys::word(dsp, field)));
            else
                value = QVariant(int(DspParameterKeys::word(dsp, field)));
            break;
        case Kind::UInt:
            value = QVariant(uint(DspParameterKeys::word(dsp, field)));
            break;
        case Kind::Float:
            value = QVariant(DspParameterKeys::number(dsp, field));
            break;
        case Kind::Text:
            // The field is a plain pointer, so TextSize bounds the read and a full field without a
            // terminator does not overrun.
            value = QVariant(fieldText(DspParameterKeys::text(dsp, field), DspParameterKeys::TextSize));
            break;
        }
        setItem(presetData, field.key, field.kind, value);
    }
}

void PresetDataConverter::presetInfoFromPresetData(PresetInfo& info, PresetData& presetData) const
{
    // Index and name come through PresetData's own accessors and not through valueOf.
    info.index = presetData.currentPresetIndex();
    // A name longer than info.name is cut to the size of that field.
    assignText(info.name, presetData.currentPresetName());
}

void PresetDataConverter::presetAccessFromPresetData(PresetAccess& access, PresetData& presetData) const
{
    // Crosswise, as stored files and units have them.
    access.lockedAccessRights = uintOf(presetData, PresetAdminAccessRights);
    access.userAccessRights = uintOf(presetData, PresetLockedAcessRights);
    access.adminAccessRights = uintOf(presetData, PresetUserAccessRights);
    assignText(access.adminPassword, textOf(presetData, PresetAdminPassword));
    assignText(access.developerPassword, textOf(presetData, PresetDeveloperPassword));
}

void PresetDataConverter::dspParametersFromPresetData(DspParameters& dsp, PresetData& presetData) const
{
    using Kind = DspParameterKeys::Kind;
    for (const DspParameterKeys::Field& field : DspParameterKeys::fields()) {
        switch (field.kind) {
        case Kind::Int:
            // A missing or non-numeric item writes 0 into the word.
            DspParameterKeys::setWord(dsp, field, intOf(presetData, field.key));
            break;
        case Kind::UInt:
            // The cast keeps the 32 bits, so 4294967295 is stored as -1 and reads back out as
            // 4294967295 again.
            DspParameterKeys::setWord(dsp, field, int32_t(uintOf(presetData, field.key)));
            break;
        case Kind::Float:
            DspParameterKeys::setNumber(dsp, field, floatOf(presetData, field.key));
            break;
        case Kind::Text:
            // At most TextSize bytes are written and the rest of the field is zeroed.
            assignText(DspParameterKeys::text(dsp, field), DspParameterKeys::TextSize,
                       textOf(presetData, field.key));
            break;
        }
    }
}
