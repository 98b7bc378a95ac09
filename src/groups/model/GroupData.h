#pragma once

#include "store/DeviceInfo.h"

#include <QDataStream>
#include <QList>
#include <QString>
#include <QStringList>

// The stored part of one user group.
struct GroupData
{
    QString name; // unique among the user groups, ignoring case
    // A disabled group still shows, mutes and powers its units but links nothing.
    bool enabled = true;
    // True: every linkable key except the exceptions; false: exactly the links.
    bool carbonCopy = true;
    QString description; // null until edited
    // The members in the order chosen; only MAC, name and address are kept.
    QList<DeviceInfo> deviceInfos;
    // Both lists are kept whatever the mode.
    QStringList m_exceptionSubjectLinkMap;
    QStringList m_activeSubjectLinkMap;

    // The keys this group links.
    QStringList linkedKeys() const;
};

// One group record of the group file: name, enabled, carbonCopy, description, the
// members (int32 count, then MAC, name and address each), then the links and last the
// exceptions (each a 4-byte count and that many strings). The reader stops at the
// first short or malformed field and leaves the stream's status set; it never
// allocates more than the data holds.
QDataStream& operator<<(QDataStream& out, const GroupData& data);
QDataStream& operator>>(QDataStream& in, GroupData& data);
