#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QMap>
#include <QString>
#include <QVariant>
#include <cstdint>

// One named, typed value of a preset.
struct PresetItem
{
    PresetItem() = default;
    PresetItem(const QString& itemName, const QString& itemTypeName, const QVariant& itemValue)
        : name(itemName)
        , typeName(itemTypeName)
        , value(itemValue)
    {}

    QString name;     // the parameter key
    QString typeName; // "int32_t", "uint32_t", "float" or "QString"
    QVariant value;
};

bool operator==(const PresetItem& a, const PresetItem& b);
inline bool operator!=(const PresetItem& a, const PresetItem& b)
{
    return !(a == b);
}

// Writes name, type name and value in QDataStream's own encodings.
QDataStream& operator<<(QDataStream& out, const PresetItem& item);
// Reads an item written by operator<<. Only the value types a preset holds are
// accepted (invalid, Int, UInt, Double, Float, QString); lengths are checked
// against the bytes left before anything is allocated. On any fault the
// stream's status is set and the item is left incomplete.
QDataStream& operator>>(QDataStream& in, PresetItem& item);

// One preset of a unit: an ordered map from parameter key to item.
class PresetData
{
public:
    using Items = QMap<QString, PresetItem>;

    // The default item set of a unit preset.
    PresetData();

    Items& items() { return m_items; }
    const Items& items() const { return m_items; }
    // Look-up with insertion: a missing key gets an empty item.
    PresetItem& operator[](const QString& key) { return m_items[key]; }
    bool contains(const QString& key) const { return m_items.contains(key); }
    int size() const { return m_items.size(); }
    Items::iterator begin() { return m_items.begin(); }
    Items::iterator end() { return m_items.end(); }
    Items::const_iterator begin() const { return m_items.constBegin(); }
    Items::const_iterator end() const { return m_items.constEnd(); }

    // The items in key order, in a default QDataStream (big-endian, no header).
    QByteArray toBytes() const;
    // Replaces all items by those in the bytes. Reading stops at the first
    // fault, or after maxItems items (none when negative); the complete items read
    // before are kept. True when every byte was read as complete items (no bytes
    // give no items and true).
    bool fromBytes(const QByteArray& bytes, int maxItems = -1);

    // "CurrentPresetIndex" as int, 0 when missing; does not insert the key.
    int currentPresetIndex() const;
    // "CurrentPresetName" as text, empty when missing; does not insert the key.
    QString currentPresetName() const;

private:
    void add(const QString& name, const QString& typeName, const QVariant& value);
    void addPresetInfoItems();
    void addPresetAccessItems();
    void addOperatingModeItems();
    void addInputMixerItems();
    void addChannelItems();
    void addEqItems(const QString& prefix);
    void addXOverItems();
    void addCompressorItems(const QString& prefix);
    void addRmsLimiterItems(const QString& prefix);
    void addLimiterItems(const QString& prefix);
    void addDelayItems(const QString& prefix);

    Items m_items;
};

// Typed readers of a value's little-endian bytes, by value type code. A wrong
// code gives 0 (or an empty text) and a debug line (none for toFloat). A
// length of -1 means the caller vouches for the bytes; otherwise nothing past
// length bytes is read and missing bytes read as zero.
int32_t toInt32(int dataType, const void* data, int length = -1);
uint32_t toUint32(int dataType, const void* data, int length = -1);
float toFloat(int dataType, const void* data, int length = -1);
// The bytes up to the first zero byte (and within length), as UTF-8.
QString toString(int dataType, const void* data, int length = -1);

// The text's UTF-8 bytes cut or zero-padded to exactly length bytes, the last
// byte always zero; empty for a length below 1.
QByteArray toFixedLengthUtf8(const QString& text, int length);
