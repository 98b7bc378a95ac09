#pragma once

#include "store/ParameterGroups.h"
#include "store/Subject.h"

#include <QString>
#include <QStringList>
#include <QVersionNumber>
#include <array>
#include <cstdint>
#include <memory>

class PresetData;

// Every parameter value of one unit (or of the user interface's mirror of the
// unit shown), found by parameter key. Built complete with the catalogue's keys
// at their defaults; keys are never added or removed later. The key list is
// shared by all stores; a store only holds its subjects and section groups.
class SubjectStore
{
public:
    // name: the unit's MAC address, or empty for the user-interface store; not kept.
    explicit SubjectStore(const QString& name = QString());
    virtual ~SubjectStore();
    SubjectStore(const SubjectStore&) = delete;
    SubjectStore& operator=(const SubjectStore&) = delete;

    // Raw value bytes from the user interface (source 1): numbers take their
    // byte form, texts are left unchanged.
    virtual void setValueFromUi(const QString& key, const void* data, int length);
    // Raw value bytes from a unit (source 2): numbers take their byte form,
    // texts the Latin-1 text up to the first zero byte.
    virtual void setValueFromDevice(const QString& key, const void* data, int length);

    // The key's subject, null when the key is not in the store.
    Subject* subject(const QString& key) const;
    // Number of keys (the three password-change status keys share one subject).
    int size() const;
    // All keys in key order.
    static const QStringList& keys();

    EqParameterGroup* eqGroup(const QString& name);
    XOverParameterGroup* xoverGroup(const QString& name);
    CompressorParameterGroup* compressorGroup(const QString& name);
    RmsLimiterParameterGroup* rmsLimiterGroup(const QString& name);
    LimiterParameterGroup* limiterGroup(const QString& name);
    NetworkParameterGroup* networkGroup(const QString& name);
    PresetSubjects* storeOnDevicePreset() { return &m_storeOnDevicePreset; }

    // Silent typed setters: store a change (or any value when forceSet is on).
    void setIntValue(const QString& key, int32_t value);
    void setUIntValue(const QString& key, uint32_t value);
    void setFloatValue(const QString& key, float value);
    // The same by the subject's slot (floatSlot), for values that arrive many times a
    // second; a slot out of range does nothing.
    void setFloatAtSlot(int slot, float value)
    {
        if (slot >= 0 && slot < m_floatCount)
            m_floats[size_t(slot)].assignValue(value);
    }
    // The slot of a float key's subject (the same in every store), -1 for any other key.
    static int floatSlot(const QString& key);
    void setStringValue(const QString& key, const QString& value);
    // A single-byte text field: Latin-1 up to its first zero byte, never past maxBytes.
    void setStringValue(const QString& key, const char* text, int maxBytes);
    template <int N>
    void setStringValue(const QString& key, const char (&field)[N])
    {
        setStringValue(key, field, N);
    }

    // Typed getters; 0 or an empty text (with a debug line) for a key of another type.
    int32_t intValue(const QString& key) const;
    uint32_t uIntValue(const QString& key) const;
    QString stringValue(const QString& key) const;

    int32_t currentModeType() const;
    bool isLocked() const;
    uint32_t presetLockedAccessRights() const;
    uint32_t presetUserAccessRights() const;
    uint32_t presetAdminAccessRights() const;
    uint32_t lockedAccessRights() const;
    uint32_t userAccessRights() const;
    uint32_t adminAccessRights() const;
    QString userModePassword() const;
    QString adminModePassword() const;
    QString developerModePassword() const;
    QString presetAdminPassword() const;
    QString presetDeveloperPassword() const;
    QVersionNumber firmwareVersion() const;

    // Effective preset rights: bit 0 input side, bit 1 output side; 3 in developer mode.
    uint32_t presetAccessRights() const;
    // Whether the preset rights allow a key to be changed on the unit.
    bool canChangeKey(const QString& key) const;
    // Effective unit rights word; all bits in developer mode.
    uint32_t unitAccessRights() const;
    bool canUpgradeFirmware() const;
    QString modeName() const;

    // Replaces each preset item's value by the value of the subject of its key.
    void saveSubjectValuesToPreset(PresetData& preset) const;
    // Sets the subject of each preset item's key from the item, silently.
    void loadSubjectValuesFromPreset(const PresetData& preset);

    // The keys guarded by preset right bit 0 and bit 1 (shared by all stores).
    static const QStringList& inputAccessKeys();
    static const QStringList& outputAccessKeys();

private:
    Subject* subjectAt(int index) const;
    template <typename S>
    S* typed(const QString& key, const char* caller) const;
    template <typename S>
    S* typedAt(int index) const;
    void buildGroups();

    std::unique_ptr<ValueSubject<int>[]> m_ints;
    std::unique_ptr<ValueSubject<unsigned int>[]> m_uints;
    std::unique_ptr<ValueSubject<float>[]> m_floats;
    int m_floatCount = 0;
    std::unique_ptr<StringSubject[]> m_strings;

    std::array<EqParameterGroup, 4> m_eqGroups;
    XOverParameterGroup m_xover;
    std::array<CompressorParameterGroup, 4> m_compressors;
    std::array<RmsLimiterParameterGroup, 2> m_rmsLimiters;
    std::array<LimiterParameterGroup, 2> m_limiters;
    NetworkParameterGroup m_network;
    PresetSubjects m_storeOnDevicePreset;
};
