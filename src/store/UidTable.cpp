/*
 * Builds, once, the two-way map between parameter keys and wire addresses. The base list comes
 * from the parameter catalogue's entries of kind Base, and the special list comes from a fixed
 * table of record and request keys. From both lists come a key index, one address index per list,
 * and a set of wire keys whose values are secret. After construction, lookups only read these
 * containers.
 */
#include "store/UidTable.h"

#include "protocol/ParameterKeys.h"
#include "store/ParameterCatalogue.h"

namespace {

UidTableEntry entry(const QString& key, const Uid& uid)
{
    UidTableEntry e;
    e.key = key;
    e.cmd = uid.cmd;
    e.channel = uid.channel;
    e.index = uid.index;
    e.param = uid.param;
    return e;
}

} // namespace

UidTable::UidTable()
{
    // Only catalogue entries of kind Base join the base list; other kinds get no address here.
    for (const ParameterDefinition& def : ParameterCatalogue::instance().parameters())
        if (def.uidKind == UidKind::Base)
            m_base.append(entry(def.key, def.uid));

    // The three SetDevice...Password keys and the three mode password keys share one cmd and are
    // told apart by index and param.
    const struct
    {
        const char* key;
        uint8_t cmd, channel;
        int32_t index;
        uint8_t param;
    } special[] = {
        {"NetworkConfigure", 3, 0, 0, 0},
        {"GainLevels", 20, 0, 0, 0},
        {"SyncDevicePreset", 4, 0, 0, 0},
        {"SyncDeviceModes", 2, 0, 0, 0},
        {"SyncDeviceSystemConfig", 19, 0, 0, 0},
        {"SetDeviceUserModePassword", 24, 0, 0, 0},
        {"SetDeviceAdminModePassword", 24, 0, 0, 1},
        {"SetDeviceDeveloperModePassword", 24, 0, 0, 2},
        {"UserModePassword", 24, 0, 1, 0},
        {"AdminModePassword", 24, 0, 1, 1},
        {"DeveloperModePassword", 24, 0, 1, 2},
        {"SynDeviceVersion", 1, 0, 0, 0},
        {"SynDeviceInit", 25, 0, 0, 0},
    };
    for (const auto& s : special)
        m_special.append(entry(QLatin1String(s.key), Uid(s.cmd, s.channel, s.index, s.param)));

    // First entry wins: base list before the special list.
    for (const QVector<UidTableEntry>* list : {&m_base, &m_special})
        for (const UidTableEntry& e : *list)
            if (!m_byKey.contains(e.key))
                m_byKey.insert(e.key, e.uid());
    // Within one list, a repeated address keeps the position of its first entry, so keyForUid
    // returns the earlier key.
    indexList(m_base, m_baseByAddress);
    indexList(m_special, m_specialByAddress);

    // Every key ending in Password, in either list, marks its wire key as secret.
    for (const QVector<UidTableEntry>* list : {&m_base, &m_special})
        for (const UidTableEntry& e : *list)
            if (e.key.endsWith(QLatin1String("Password")))
                m_secret.insert(e.uid().wireKey());
    // Whole records that hold the mode passwords (and, for the unit's state, the preset
    // passwords too).
    for (const char* key : {ParameterKey::kSyncDeviceModes, ParameterKey::kSynDeviceInit}) {
        // This runs after m_byKey is filled, since uidForKey reads it. A key missing from both
        // lists gives a null Uid and is skipped.
        const Uid uid = uidForKey(QLatin1String(key));
        if (!uid.isNull())
            m_secret.insert(uid.wireKey());
    }
}

bool UidTable::isSecretUid(const Uid& uid) const
{
    return m_secret.contains(uid.wireKey());
}

UidTable* UidTable::instance()
{
    // A function-local static, built on the first call; C++ makes that first construction
    // thread-safe.
    static UidTable table;
    return &table;
}

quint64 UidTable::addressKey(uint16_t cmdChannel, int32_t index, uint8_t param)
{
    // index fills the high 32 bits, param fills bits 16 to 23, and cmdChannel fills the low 16.
    // Casting index to uint32_t first stops a negative index from sign-extending over the other
    // fields. Example: cmd 24, channel 0, index 1, param 2 gives (1 << 32) | (2 << 16) | 24 =
    // 4295098392.
    return quint64(uint32_t(index)) << 32 | quint64(param) << 16 | quint64(cmdChannel);
}

void UidTable::indexList(const QVector<UidTableEntry>& list, QHash<quint64, int>& byAddress)
{
    byAddress.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const UidTableEntry& e = list.at(i);
        const quint64 address = addressKey(e.cmdChannel(), e.index, e.param);
        if (!byAddress.contains(address))
            byAddress.insert(address, i);
    }
}

Uid UidTable::uidForKey(const QString& key) const
{
    return m_byKey.value(key, Uid());
}

QString UidTable::keyForUid(uint16_t cmdChannel, int32_t index, uint8_t param) const
{
    // -1 stands for no entry at that address.
    const int i = m_baseByAddress.value(addressKey(cmdChannel, index, param), -1);
    return i < 0 ? QString() : m_base.at(i).key;
}

QString UidTable::keyForUid(const Uid& uid) const
{
    // Packs cmd and channel the same way UidTableEntry::cmdChannel does, so both reach the same
    // address key.
    return keyForUid(cmdChannel(uid.cmd, uid.channel), uid.index, uid.param);
}

QString UidTable::specialKeyForUid(uint16_t cmdChannel, int32_t index, uint8_t param) const
{
    const int i = m_specialByAddress.value(addressKey(cmdChannel, index, param), -1);
    return i < 0 ? QString() : m_special.at(i).key;
}

QString UidTable::specialKeyForUid(const Uid& uid) const
{
    return specialKeyForUid(cmdChannel(uid.cmd, uid.channel), uid.index, uid.param);
}
