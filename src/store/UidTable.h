#pragma once

#include "protocol/IUidLookup.h"
#include "protocol/Uid.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <cstdint>

// One row of the key table.
struct UidTableEntry
{
    QString key;
    uint8_t cmd = 0;
    uint8_t channel = 0;
    int32_t index = 0;
    uint8_t param = 0;

    // cmd in the low byte, channel in the high byte.
    uint16_t cmdChannel() const { return uint16_t(cmd | channel << 8); }
    Uid uid() const { return Uid(cmd, channel, index, param); }
};

// The table between parameter keys and their wire addresses: a base list of
// every key with an address of its own, and a special list of the keys of
// whole records and requests. Built on first use, never changed.
class UidTable final : public IUidLookup
{
public:
    static UidTable* instance();

    static uint16_t cmdChannel(uint8_t cmd, uint8_t channel) { return uint16_t(cmd | channel << 8); }

    // The address of the key (base list first, then the special list); all
    // zero for a text that no entry has.
    Uid uidForKey(const QString& key) const override;
    bool isSecretUid(const Uid& uid) const override;
    // The base key at an address; empty when there is none.
    QString keyForUid(uint16_t cmdChannel, int32_t index, uint8_t param) const;
    QString keyForUid(const Uid& uid) const;
    // The special key at an address; empty when there is none.
    QString specialKeyForUid(uint16_t cmdChannel, int32_t index, uint8_t param) const;
    QString specialKeyForUid(const Uid& uid) const;

    const QVector<UidTableEntry>& baseEntries() const { return m_base; }
    const QVector<UidTableEntry>& specialEntries() const { return m_special; }

private:
    UidTable();
    static quint64 addressKey(uint16_t cmdChannel, int32_t index, uint8_t param);
    static void indexList(const QVector<UidTableEntry>& list, QHash<quint64, int>& byAddress);

    QVector<UidTableEntry> m_base;
    QVector<UidTableEntry> m_special;
    QHash<QString, Uid> m_byKey;
    QHash<quint64, int> m_baseByAddress;
    QHash<quint64, int> m_specialByAddress;
    QSet<uint32_t> m_secret;
};
