/*
 * Writes one group record to a QDataStream and reads it back, and works out which keys the record
 * links. Writing and reading follow the same field order. The reader resets the record first, so a
 * failed read leaves only the fields read before the fault.
 */
#include "groups/model/GroupData.h"

#include "groups/model/LinkableKeys.h"

namespace {

void writeKeys(QDataStream& out, const QStringList& keys)
{
    out << quint32(keys.size());
    for (const QString& key : keys)
        out << key;
}

// Reads item by item: a count larger than the data stops at the end of the data.
bool readKeys(QDataStream& in, QStringList& keys)
{
    keys.clear();
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key;
        in >> key;
        if (in.status() == QDataStream::Ok)
            keys.append(key);
    }
    return in.status() == QDataStream::Ok;
}

} // namespace

QStringList GroupData::linkedKeys() const
{
    // In link mode the stored links are returned as they are, duplicates included.
    if (!carbonCopy)
        return m_activeSubjectLinkMap;
    QStringList keys = linkableKeys;
    // removeAll drops every copy of an exception; with Input1Mute as the only exception, 245 of
    // the 246 linkable keys remain.
    for (const QString& excepted : m_exceptionSubjectLinkMap)
        keys.removeAll(excepted);
    return keys;
}

QDataStream& operator<<(QDataStream& out, const GroupData& data)
{
    out << data.name << data.enabled << data.carbonCopy << data.description;
    out << qint32(data.deviceInfos.size());
    for (const DeviceInfo& info : data.deviceInfos)
        out << info;
    writeKeys(out, data.m_activeSubjectLinkMap);
    writeKeys(out, data.m_exceptionSubjectLinkMap);
    return out;
}

QDataStream& operator>>(QDataStream& in, GroupData& data)
{
    data = GroupData();
    in >> data.name >> data.enabled >> data.carbonCopy >> data.description;
    qint32 members = 0;
    in >> members;
    if (in.status() != QDataStream::Ok)
        return in;
    // A negative count would otherwise end the loop at once and pass as an empty member list.
    if (members < 0) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    for (qint32 i = 0; i < members && in.status() == QDataStream::Ok; ++i) {
        DeviceInfo info;
        in >> info;
        if (in.status() == QDataStream::Ok)
            data.deviceInfos.append(info);
    }
    // The exceptions are read only after the links were read whole, which keeps the fields in
    // write order.
    if (in.status() == QDataStream::Ok && readKeys(in, data.m_activeSubjectLinkMap))
        readKeys(in, data.m_exceptionSubjectLinkMap);
    return in;
}
