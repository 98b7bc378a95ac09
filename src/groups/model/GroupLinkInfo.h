#pragma once

#include <QString>
#include <QStringList>

class Device;

// Which keys a change made for one unit passes on to one other unit that shares at
// least one enabled group with it.
struct GroupLinkInfo
{
    Device* device = nullptr;
    // Set when any shared group is in carbon-copy mode.
    bool linkAll = false;
    // The shared groups' linked keys, each once.
    QStringList keys;

    // Never for the unit name and the four network keys; for a linkable key, whether
    // keys holds it; for any other key, linkAll.
    bool isItemLinked(const QString& key) const;
};
