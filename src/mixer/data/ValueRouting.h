#pragma once

// Helpers of the mixer data controller's key handlers; not for other code.

#include "mixer/data/DeviceSystemConfigData.h"
#include "mixer/data/Logging.h"
#include "presets/files/PresetData.h"

#include <QHash>
#include <QString>
#include <cstdint>

namespace valuerouting {

// A value as the data path hands it over, read only through the typed readers.
struct RawValue
{
    int type;
    const void* data;
    int len;

    int32_t readInt() const { return toInt32(type, data, len); }
    uint32_t readUInt() const { return toUint32(type, data, len); }
    bool readBool() const { return readUInt() != 0; }
    double readFloat() const { return toFloat(type, data, len); }
    QString readText() const { return toString(type, data, len); }
};

template <typename Listener, typename Arg>
using OpTable = QHash<QString, void (Listener::*)(Arg)>;

// Reads the value and calls the key's operation on the listener (when one is set);
// false when the table has no row for the key.
template <typename Listener, typename Arg, typename Reader>
bool callListener(const OpTable<Listener, Arg>& table, const QString& key, Listener* listener, Reader read)
{
    const auto it = table.constFind(key);
    if (it == table.constEnd())
        return false;
    const auto value = read();
    if (listener)
        (listener->*it.value())(value);
    return true;
}

template <typename Listener>
inline bool callDouble(const OpTable<Listener, double>& table, const QString& key, Listener* listener,
                       const RawValue& v)
{
    return callListener(table, key, listener, [&v] { return v.readFloat(); });
}

template <typename Listener>
inline bool callInt(const OpTable<Listener, int>& table, const QString& key, Listener* listener,
                    const RawValue& v)
{
    return callListener(table, key, listener, [&v] { return v.readInt(); });
}

template <typename Listener>
inline bool callBool(const OpTable<Listener, bool>& table, const QString& key, Listener* listener,
                     const RawValue& v)
{
    return callListener(table, key, listener, [&v] { return v.readBool(); });
}

template <typename Listener>
inline bool callText(const OpTable<Listener, const QString&>& table, const QString& key, Listener* listener,
                     const RawValue& v)
{
    return callListener(table, key, listener, [&v] { return v.readText(); });
}

// A uint32 word of the system configuration record and its name in the log.
struct ConfigWord
{
    uint32_t DeviceSystemConfigData::*field;
    const char* logName;
};

inline void logWord(const char* handler, const char* logName, uint32_t value)
{
    qCDebug(lcMixerData).noquote() << handler << logName << QStringLiteral("0x%1").arg(value, 0, 16);
}

// "Preset" + one to three ASCII digits + "Name"; the number, or -1.
inline int presetNumber(const QString& key)
{
    static const QString prefix = QStringLiteral("Preset");
    static const QString suffix = QStringLiteral("Name");
    const int digits = key.size() - prefix.size() - suffix.size();
    if (digits < 1 || digits > 3 || !key.startsWith(prefix) || !key.endsWith(suffix))
        return -1;
    int number = 0;
    for (int i = prefix.size(); i < prefix.size() + digits; ++i) {
        const QChar c = key.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

} // namespace valuerouting
