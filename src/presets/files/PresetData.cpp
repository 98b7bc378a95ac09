/*
 * Holds one preset as a key-sorted map of named, typed items and moves it to and from bytes. The
 * constructor fills the map with a unit's default items through the add helpers. toBytes streams
 * every item with QDataStream, and fromBytes reads them back through operator>>. That path uses
 * readText and readValue, which check each length against the bytes left and accept only the value
 * types presets use. The free to* functions decode little-endian value bytes by type code, and
 * toFixedLengthUtf8 makes zero-terminated text of a fixed size.
 */
#include "presets/files/PresetData.h"

#include "presets/files/Logging.h"
#include "protocol/ParameterKeys.h"
#include "protocol/SubjectValueType.h"

#include <QDebug>
#include <QIODevice>
#include <cstring>

namespace {

// Type names of the items.
QString int32Type()
{
    // These strings become each item's typeName and are streamed with it, and operator== compares
    // them.
    return QStringLiteral("int32_t");
}
QString uint32Type()
{
    return QStringLiteral("uint32_t");
}
QString floatType()
{
    return QStringLiteral("float");
}
QString textType()
{
    return QStringLiteral("QString");
}

QString emptyText()
{
    // Empty but not null: written with the byte count 0.
    return QString::fromLatin1("");
}

// A QString in QDataStream's encoding (32-bit byte count, UTF-16 code units),
// read without trusting the count: it must fit in the bytes left.
bool readText(QDataStream& in, QString& out)
{
    quint32 bytes = 0;
    in >> bytes;
    if (in.status() != QDataStream::Ok)
        return false;
    // 0xFFFFFFFF is QDataStream's mark for a null string, so a null string stays apart from an
    // empty one.
    if (bytes == 0xFFFFFFFFu) {
        out = QString();
        return true;
    }
    if (bytes == 0) {
        out = emptyText();
        return true;
    }
    // UTF-16 takes 2 bytes per code unit, so an odd count cannot be text.
    if (bytes & 1u) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    const QIODevice* device = in.device();
    // The count is checked before the buffer is made, so a damaged count such as 0x7FFFFFFE fails
    // here instead of allocating about 2 GB. A stream without a device also fails.
    if (!device || qint64(bytes) > device->bytesAvailable()) {
        in.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    QByteArray raw(int(bytes), Qt::Uninitialized);
    if (in.readRawData(raw.data(), int(bytes)) != int(bytes)) {
        in.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    // Example: bytes 00 48 00 69 in a big-endian stream give count 2 and the text "Hi". A
    // little-endian stream takes each pair in the other order.
    const int count = int(bytes / 2);
    const auto* p = reinterpret_cast<const uchar*>(raw.constData());
    const bool bigEndian = in.byteOrder() == QDataStream::BigEndian;
    QString text(count, Qt::Uninitialized);
    QChar* d = text.data();
    for (int i = 0; i < count; ++i) {
        const ushort hi = bigEndian ? p[2 * i] : p[2 * i + 1];
        const ushort lo = bigEndian ? p[2 * i + 1] : p[2 * i];
        d[i] = QChar(ushort(hi << 8 | lo));
    }
    out = text;
    return true;
}

// A QVariant in QDataStream's encoding (32-bit type, 8-bit null flag, value),
// limited to the types a preset holds.
bool readValue(QDataStream& in, QVariant& out)
{
    quint32 type = 0;
    qint8 isNull = 0;
    in >> type >> isNull;
    if (in.status() != QDataStream::Ok)
        return false;
    switch (type) {
    // An invalid QVariant is read with no value bytes after the flag.
    case QMetaType::UnknownType:
        out = QVariant();
        return true;
    case QMetaType::Int: {
        qint32 v = 0;
        in >> v;
        out = QVariant(int(v));
        break;
    }
    case QMetaType::UInt: {
        quint32 v = 0;
        in >> v;
        out = QVariant(uint(v));
        break;
    }
    case QMetaType::Double: {
        double v = 0;
        in >> v;
        out = QVariant(v);
        break;
    }
    case QMetaType::Float: {
        float v = 0;
        in >> v;
        out = QVariant(v);
        break;
    }
    case QMetaType::QString: {
        QString v;
        if (!readText(in, v))
            return false;
        out = QVariant(v);
        break;
    }
    // Any other type marks the stream corrupt, which makes fromBytes stop and return false.
    default:
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // Catches a value cut short by the end of the bytes.
    return in.status() == QDataStream::Ok;
}

uint32_t readWord(const void* data, int length, const char* reader)
{
    unsigned char b[4] = {0, 0, 0, 0};
    int n = 4;
    // Lengths 0 to 3 copy only that many bytes and leave the rest zero, while -1 or 4 and up copy
    // 4. Example: bytes 01 02 with length 2 give 0x0201.
    if (length >= 0 && length < 4) {
        qCDebug(lcFiles) << reader << "short value:" << length << "bytes";
        n = length;
    }
    std::memcpy(b, data, size_t(n));
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

} // namespace

bool operator==(const PresetItem& a, const PresetItem& b)
{
    // The type check keeps, for example, an Int 1 and a UInt 1 apart, even where QVariant
    // comparison alone would not.
    return a.name == b.name && a.typeName == b.typeName && a.value == b.value &&
           a.value.userType() == b.value.userType();
}

QDataStream& operator<<(QDataStream& out, const PresetItem& item)
{
    // Uses QDataStream's own QString and QVariant encodings, which readText and readValue read
    // back.
    out << item.name << item.typeName << item.value;
    return out;
}

QDataStream& operator>>(QDataStream& in, PresetItem& item)
{
    // Each step stops on a fault, so no later read starts from a bad position. The stream status
    // carries the fault to the caller.
    if (!readText(in, item.name))
        return in;
    if (!readText(in, item.typeName))
        return in;
    readValue(in, item.value);
    return in;
}

// The items go into a map keyed by name. The order of the add calls therefore does not affect
// toBytes, and adding an existing name replaces its item.
PresetData::PresetData()
{
    addPresetInfoItems();
    addPresetAccessItems();
    addOperatingModeItems();
    addInputMixerItems();
    addChannelItems();
    for (const char* eq : {"InputEQ1", "InputEQ2", "OutputEQ1", "OutputEQ2"})
        addEqItems(QLatin1String(eq));
    addXOverItems();
    for (const char* c : {"Input1Compressor", "Input2Compressor", "Output1Compressor", "Output2Compressor"})
        addCompressorItems(QLatin1String(c));
    for (const char* r : {"Input1RMSLimiter", "Input2RMSLimiter"})
        addRmsLimiterItems(QLatin1String(r));
    for (const char* l : {"Output1Limiter", "Output2Limiter"})
        addLimiterItems(QLatin1String(l));
    // The delay items take the EQ names as prefix, giving keys such as InputEQ1Delay.
    for (const char* eq : {"InputEQ1", "InputEQ2", "OutputEQ1", "OutputEQ2"})
        addDelayItems(QLatin1String(eq));
}

void PresetData::add(const QString& name, const QString& typeName, const QVariant& value)
{
    // insert replaces any item already stored under the name.
    m_items.insert(name, PresetItem(name, typeName, value));
}

void PresetData::addPresetInfoItems()
{
    // currentPresetIndex and currentPresetName read these two keys.
    add(QLatin1String(ParameterKey::kCurrentPresetIndex), int32Type(), QVariant(0));
    add(QLatin1String(ParameterKey::kCurrentPresetName), textType(), QVariant(emptyText()));
}

void PresetData::addPresetAccessItems()
{
    for (const char* key : {ParameterKey::kPresetAdminAccessRights, ParameterKey::kPresetLockedAcessRights,
                            ParameterKey::kPresetUserAccessRights})
        add(QLatin1String(key), uint32Type(), QVariant(0));
    for (const char* key : {ParameterKey::kPresetAdminPassword, ParameterKey::kPresetDeveloperPassword})
        add(QLatin1String(key), textType(), QVariant(emptyText()));
}

void PresetData::addOperatingModeItems()
{
    add(QLatin1String(ParameterKey::kOperatingMode), uint32Type(), QVariant(1));
    add(QStringLiteral("AESToAnalog"), uint32Type(), QVariant(0));
}

void PresetData::addInputMixerItems()
{
    for (const char* source : {"Analog1", "Analog2", "Aes1", "Aes2"}) {
        const QString s = QLatin1String(source);
        for (int k = 1; k <= 2; ++k) {
            const QString n = QString::number(k);
            // Example: source Analog1 with k 1 gives Analog1LevelControl1, Analog1Channel1Name and
            // Analog1Mute1. Four sources times two give 24 items.
            add(s + QLatin1String("LevelControl") + n, floatType(), QVariant(0.0));
            add(s + QLatin1String("Channel") + n + QLatin1String("Name"), textType(), QVariant(emptyText()));
            add(s + QLatin1String("Mute") + n, uint32Type(), QVariant(0));
        }
    }
}

void PresetData::addChannelItems()
{
    for (const char* key :
         {"Input1LevelControl", "Input2LevelControl", "Output1LevelControl", "Output2LevelControl"})
        add(QLatin1String(key), floatType(), QVariant(0.0));
    for (const char* key : {"Input1Mute", "Input2Mute", "InputLink", "Output1Mute", "Output2Mute",
                            "OutputLink", "Output1PhaseToggle", "Output2PhaseToggle"})
        add(QLatin1String(key), uint32Type(), QVariant(0));
    for (const char* key : {"Input1Name", "Input2Name", "Output1Name", "Output2Name"})
        add(QLatin1String(key), textType(), QVariant(emptyText()));
}

void PresetData::addEqItems(const QString& prefix)
{
    // Example: prefix InputEQ1 with band 3 gives InputEQ1Edit3frequency with 250. Each prefix adds
    // 10 bands of 5 items, 50 in all.
    const int frequencies[10] = {20, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 20000};
    for (int band = 0; band < 10; ++band) {
        const QString p = prefix + QLatin1String("Edit") + QString::number(band);
        add(p + QLatin1String("frequency"), int32Type(), QVariant(frequencies[band]));
        add(p + QLatin1String("qFactor"), floatType(), QVariant(0.7));
        add(p + QLatin1String("dBgain"), floatType(), QVariant(0.0));
        add(p + QLatin1String("filterType"), int32Type(), QVariant(0));
        add(p + QLatin1String("isSumEnable"), uint32Type(), QVariant(0));
    }
}

void PresetData::addXOverItems()
{
    const int frequencies[4] = {19, 20001, 19, 20001};
    for (int f = 0; f < 4; ++f) {
        // Keys run from XOverEdit0 to XOverEdit3, three items each, 12 in all.
        const QString p = QStringLiteral("XOverEdit") + QString::number(f);
        add(p + QLatin1String("frequency"), int32Type(), QVariant(frequencies[f]));
        add(p + QLatin1String("filterType"), int32Type(), QVariant(0));
        add(p + QLatin1String("isSumEnable"), uint32Type(), QVariant(0));
    }
}

void PresetData::addCompressorItems(const QString& prefix)
{
    add(prefix + QLatin1String("Treshold"), floatType(), QVariant(0.0));
    add(prefix + QLatin1String("AttackTime"), int32Type(), QVariant(1));
    add(prefix + QLatin1String("HoldTime"), int32Type(), QVariant(1));
    add(prefix + QLatin1String("ReleaseTime"), int32Type(), QVariant(1));
    add(prefix + QLatin1String("Ratio"), floatType(), QVariant(1.2));
    add(prefix + QLatin1String("dBgain"), floatType(), QVariant(0.0));
}

void PresetData::addRmsLimiterItems(const QString& prefix)
{
    add(prefix + QLatin1String("LevelControl"), floatType(), QVariant(24.0));
    add(prefix + QLatin1String("ReleaseTime"), int32Type(), QVariant(0));
}

void PresetData::addLimiterItems(const QString& prefix)
{
    add(prefix + QLatin1String("VpkControl"), floatType(), QVariant(69));
    add(prefix + QLatin1String("Ohm"), floatType(), QVariant(4.0));
    add(prefix + QLatin1String("Watt"), floatType(), QVariant(595));
    add(prefix + QLatin1String("dBu"), floatType(), QVariant(35.98));
    add(prefix + QLatin1String("ReleaseTime"), int32Type(), QVariant(0));
}

void PresetData::addDelayItems(const QString& prefix)
{
    add(prefix + QLatin1String("Delay"), floatType(), QVariant(0.0));
    add(prefix + QLatin1String("DelayType"), int32Type(), QVariant(0));
}

QByteArray PresetData::toBytes() const
{
    QByteArray bytes;
    // A default QDataStream: big-endian and the current Qt stream version, the same settings
    // fromBytes reads with.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const PresetItem& item : m_items)
        out << item;
    return bytes;
}

bool PresetData::fromBytes(const QByteArray& bytes, int maxItems)
{
    // The default items are cleared first, so on a fault only the items read so far remain.
    m_items.clear();
    QDataStream in(bytes);
    for (int read = 0; !in.atEnd(); ++read) {
        // Example: maxItems 2 with three items in the bytes reads two, then finds bytes left and
        // returns false with those two kept.
        if (maxItems >= 0 && read >= maxItems) {
            qCDebug(lcFiles) << "PresetData::fromBytes(): more than" << maxItems << "items";
            return false;
        }
        PresetItem item;
        in >> item;
        if (in.status() != QDataStream::Ok) {
            qCDebug(lcFiles) << "PresetData::fromBytes(): damaged item after" << m_items.size()
                             << "items, status" << in.status();
            return false;
        }
        // A repeated name replaces the earlier item, so size() can end below the number of items
        // read.
        m_items.insert(item.name, item);
    }
    return true;
}

int PresetData::currentPresetIndex() const
{
    const auto it = m_items.constFind(QLatin1String(ParameterKey::kCurrentPresetIndex));
    if (it == m_items.constEnd())
        return 0;
    bool ok = false;
    // A value that does not convert to int counts as missing.
    const int index = it->value.toInt(&ok);
    return ok ? index : 0;
}

QString PresetData::currentPresetName() const
{
    const auto it = m_items.constFind(QLatin1String(ParameterKey::kCurrentPresetName));
    if (it == m_items.constEnd())
        return QString();
    return it->value.toString();
}

int32_t toInt32(int dataType, const void* data, int length)
{
    if (dataType != SUBJECT_TYPE_INT32) {
        qCDebug(lcFiles) << "err dataType toInt32()" << dataType;
        return 0;
    }
    // Bytes are read only once the type code matches. A null pointer gives 0 with no debug line.
    return data ? int32_t(readWord(data, length, "toInt32()")) : 0;
}

uint32_t toUint32(int dataType, const void* data, int length)
{
    if (dataType != SUBJECT_TYPE_UINT32) {
        qCDebug(lcFiles) << "err dataType toUint32()" << dataType;
        return 0;
    }
    return data ? readWord(data, length, "toUint32()") : 0;
}

float toFloat(int dataType, const void* data, int length)
{
    if (dataType != SUBJECT_TYPE_FLOAT || !data)
        return 0.0f;
    // The 4 bytes are copied bit for bit into the float and read as IEEE single precision.
    // Example: bytes 00 00 80 3F give 1.0f.
    const uint32_t bits = readWord(data, length, "toFloat()");
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString toString(int dataType, const void* data, int length)
{
    if (dataType != SUBJECT_TYPE_STRING) {
        qCDebug(lcFiles) << "err dataType toString()" << dataType;
        return QString();
    }
    if (!data)
        return QString();
    const char* text = static_cast<const char*>(data);
    // With length -1 the text must end in a zero byte. Otherwise at most length bytes are scanned.
    // Example: "ab\0cd" with length 5 gives "ab".
    const int size = length < 0 ? int(qstrlen(text)) : int(qstrnlen(text, uint(length)));
    return QString::fromUtf8(text, size);
}

QByteArray toFixedLengthUtf8(const QString& text, int length)
{
    if (length < 1)
        return QByteArray();
    QByteArray bytes = text.toUtf8();
    const int used = bytes.size();
    // Example: "Hi" with length 5 gives H, i, 0, 0, 0, and "Hello" with length 3 gives H, e, 0.
    bytes.resize(length);
    if (used < length)
        std::memset(bytes.data() + used, 0, size_t(length - used));
    bytes[length - 1] = '\0';
    return bytes;
}
