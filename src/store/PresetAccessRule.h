#pragma once

#include <QString>
#include <cstdint>

class PresetData;
class SubjectStore;

// The preset passwords and preset rights words that travel with a preset, by the keys
// of its items.
struct PresetAccessValues
{
    QString adminPassword;     // "PresetAdminPassword"
    QString developerPassword; // "PresetDeveloperPassword"
    uint32_t lockedRights = 0; // "PresetLockedAcessRights"
    uint32_t userRights = 0;   // "PresetUserAccessRights"
    uint32_t adminRights = 0;  // "PresetAdminAccessRights"
};

// A preset file never raises anyone's rights: the preset passwords and preset rights
// words it brings reach the unit only in developer mode of an unlocked unit, the mode
// in which they can be edited from the Preset menu; otherwise the unit keeps its own.
// Open of a preset file and preset restore both follow it.
class PresetAccessRule
{
public:
    // Not developer mode; the unit's values all zero.
    PresetAccessRule() = default;
    PresetAccessRule(bool developerMode, PresetAccessValues unitValues);
    // The unit's mode, lock and current preset access as the store holds them.
    static PresetAccessRule of(const SubjectStore& store);

    // A preset's access items; 0 or an empty text where one is missing.
    static PresetAccessValues valuesOf(const PresetData& preset);

    // Whether a file's own access values may reach the unit.
    bool takesFileAccess() const { return m_developerMode; }
    // What the unit gets with a file's preset: the file's values or the unit's own.
    PresetAccessValues accessFor(const PresetData& file) const;
    // Outside developer mode, removes the file's access items, so that nothing applies
    // them; returns how many there were.
    int dropFileAccess(PresetData& file) const;
    // Outside developer mode, gives the file's access items the unit's values, so that
    // the record the converter makes of the file carries the unit's words in their slots.
    void keepUnitAccess(PresetData& file) const;

private:
    bool m_developerMode = false;
    PresetAccessValues m_unitValues;
};
