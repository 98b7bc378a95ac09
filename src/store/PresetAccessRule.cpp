/*
 * Decides whose preset access values, the two passwords and three rights words, apply when a
 * preset file meets a unit. of() takes a snapshot of the unit's values from a store and turns on
 * developer mode only for an unlocked store in developer mode type. In developer mode the file's
 * own values are used and the file is left as it is. Otherwise dropFileAccess removes the file's
 * access items, or keepUnitAccess overwrites them with the unit's values.
 */
#include "store/PresetAccessRule.h"

#include "presets/files/PresetData.h"
#include "protocol/ParameterKeys.h"
#include "store/AccessRights.h"
#include "store/SubjectStore.h"

namespace {

// Item keys are built once from the shared parameter key names, so lookups and removals use the
// exact catalogue spelling.
const QString kAdminPasswordKey = QLatin1String(ParameterKey::kPresetAdminPassword);
const QString kDeveloperPasswordKey = QLatin1String(ParameterKey::kPresetDeveloperPassword);
const QString kLockedRightsKey = QLatin1String(ParameterKey::kPresetLockedAcessRights);
const QString kUserRightsKey = QLatin1String(ParameterKey::kPresetUserAccessRights);
const QString kAdminRightsKey = QLatin1String(ParameterKey::kPresetAdminAccessRights);

// A missing item yields a null QVariant, so valuesOf reads it as empty text or 0.
QVariant itemValue(const PresetData& preset, const QString& key)
{
    const auto it = preset.items().constFind(key);
    return it == preset.items().constEnd() ? QVariant() : it->value;
}

void setItem(PresetData& preset, const QString& key, const char* typeName, const QVariant& value)
{
    // Assigns over whatever item the key held, recording the type name beside the value.
    preset[key] = PresetItem(key, QLatin1String(typeName), value);
}

} // namespace

PresetAccessRule::PresetAccessRule(bool developerMode, PresetAccessValues unitValues)
    : m_developerMode(developerMode)
    , m_unitValues(std::move(unitValues))
{}

PresetAccessRule PresetAccessRule::of(const SubjectStore& store)
{
    PresetAccessValues unit;
    unit.adminPassword = store.presetAdminPassword();
    unit.developerPassword = store.presetDeveloperPassword();
    unit.lockedRights = store.presetLockedAccessRights();
    unit.userRights = store.presetUserAccessRights();
    unit.adminRights = store.presetAdminAccessRights();
    // Developer mode needs both an unlocked store and the developer mode type; a locked unit gets
    // the unit rule whatever its mode type.
    return PresetAccessRule(!store.isLocked() && store.currentModeType() == DEVELOPER_MODE, unit);
}

PresetAccessValues PresetAccessRule::valuesOf(const PresetData& preset)
{
    PresetAccessValues values;
    values.adminPassword = itemValue(preset, kAdminPasswordKey).toString();
    values.developerPassword = itemValue(preset, kDeveloperPasswordKey).toString();
    values.lockedRights = itemValue(preset, kLockedRightsKey).toUInt();
    values.userRights = itemValue(preset, kUserRightsKey).toUInt();
    values.adminRights = itemValue(preset, kAdminRightsKey).toUInt();
    return values;
}

PresetAccessValues PresetAccessRule::accessFor(const PresetData& file) const
{
    // In developer mode the file's values win; otherwise the snapshot taken from the unit applies.
    return m_developerMode ? valuesOf(file) : m_unitValues;
}

int PresetAccessRule::dropFileAccess(PresetData& file) const
{
    if (m_developerMode)
        return 0;
    int dropped = 0;
    // Each remove adds the number of items it took out, so the result is how many of the five
    // access items the file held, from 0 to 5.
    for (const QString* key :
         {&kAdminPasswordKey, &kDeveloperPasswordKey, &kLockedRightsKey, &kUserRightsKey, &kAdminRightsKey})
        dropped += file.items().remove(*key);
    return dropped;
}

void PresetAccessRule::keepUnitAccess(PresetData& file) const
{
    if (m_developerMode)
        return;
    setItem(file, kAdminPasswordKey, "QString", m_unitValues.adminPassword);
    setItem(file, kDeveloperPasswordKey, "QString", m_unitValues.developerPassword);
    // The converter maps these items crosswise onto the record's words (admin item to
    // locked word, locked item to user word, user item to admin word): each unit word
    // goes under the item that lands in its own word.
    setItem(file, kAdminRightsKey, "uint32_t", uint(m_unitValues.lockedRights));
    setItem(file, kLockedRightsKey, "uint32_t", uint(m_unitValues.userRights));
    setItem(file, kUserRightsKey, "uint32_t", uint(m_unitValues.adminRights));
}
