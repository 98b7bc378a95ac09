#pragma once

#include "protocol/Uid.h"
#include "store/Subject.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Which side of the preset access check guards a key.
enum class AccessSide : uint8_t
{
    None,   // always allowed
    Input,  // preset right bit 0
    Output, // preset right bit 1
};

// How a key travels in attribute frames.
enum class UidKind : uint8_t
{
    None,    // no address
    Base,    // an address of its own in the key table's base list
    Special, // an address in the key table's special list
};

// One parameter key with everything a store and the key table need of it.
struct ParameterDefinition
{
    QString key;
    SubjectValueType type = SUBJECT_TYPE_UNSET;
    int section = 0; // 1 to 14, in the order a store creates them
    // Index of the subject among the subjects of its type; keys that share one
    // subject share the slot. firstOfSlot marks the key that creates it.
    int slot = 0;
    bool firstOfSlot = true;
    union {
        int32_t i;
        uint32_t u;
        float f;
    } number{0};
    QString text;      // default of a text key
    int maxLength = 0; // 16 or 32 for text keys
    bool forceSet = false;
    AccessSide access = AccessSide::None;
    UidKind uidKind = UidKind::None;
    Uid uid;
};

// The one list of all parameter keys, built once and shared by every store.
class ParameterCatalogue
{
public:
    static const ParameterCatalogue& instance();

    // All keys in the order a store creates them.
    const QVector<ParameterDefinition>& parameters() const { return m_parameters; }
    int size() const { return m_parameters.size(); }
    // Index into parameters(), -1 for a text that is no key (exact, case-sensitive).
    int indexOf(const QString& key) const { return m_index.value(key, -1); }
    const ParameterDefinition* find(const QString& key) const;

    // Number of distinct subjects of one type (keys sharing a subject count once).
    int subjectCount(SubjectValueType type) const;
    int subjectCount() const;

    // All keys in ordinal key order.
    const QStringList& sortedKeys() const { return m_sortedKeys; }
    const QStringList& inputAccessKeys() const { return m_inputAccessKeys; }
    const QStringList& outputAccessKeys() const { return m_outputAccessKeys; }

private:
    ParameterCatalogue();
    friend class CatalogueBuilder;

    QVector<ParameterDefinition> m_parameters;
    QHash<QString, int> m_index;
    int m_slotCounts[SUBJECT_TYPE_RAW + 1] = {};
    QStringList m_sortedKeys;
    QStringList m_inputAccessKeys;
    QStringList m_outputAccessKeys;
};
