#include "groups/model/GroupLinkInfo.h"

#include "groups/model/LinkableKeys.h"

#include <QSet>

namespace {

const QSet<QString>& linkableKeySet()
{
    static const QSet<QString> set(linkableKeys.cbegin(), linkableKeys.cend());
    return set;
}

bool isNeverLinked(const QString& key)
{
    static const QSet<QString> never = {
        QStringLiteral("DeviceName"),
        QStringLiteral("NetworkConfigure IPAddress"),
        QStringLiteral("NetworkConfigure IsManually"),
        QStringLiteral("NetworkConfigure IsSendToDevice"),
        QStringLiteral("NetworkConfigure SubnetMask"),
    };
    return never.contains(key);
}

} // namespace

bool GroupLinkInfo::isItemLinked(const QString& key) const
{
    if (isNeverLinked(key))
        return false;
    if (linkableKeySet().contains(key))
        return keys.contains(key);
    return linkAll;
}
