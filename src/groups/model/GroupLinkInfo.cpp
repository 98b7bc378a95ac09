/*
 * Decides key by key whether one linked unit takes a change, using two key sets that are each
 * built once, on first use.
 */
#include "groups/model/GroupLinkInfo.h"

#include "groups/model/LinkableKeys.h"
#include "protocol/ParameterKeys.h"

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
        QLatin1String(ParameterKey::kDeviceName),        QLatin1String(ParameterKey::kNetworkIpAddress),
        QLatin1String(ParameterKey::kNetworkIsManually), QLatin1String(ParameterKey::kNetworkIsSendToDevice),
        QLatin1String(ParameterKey::kNetworkSubnetMask),
    };
    return never.contains(key);
}

} // namespace

bool GroupLinkInfo::isItemLinked(const QString& key) const
{
    // Checked first, so these five keys stay unlinked even when a group lists them or linkAll is
    // set.
    if (isNeverLinked(key))
        return false;
    if (linkableKeySet().contains(key))
        return keys.contains(key);
    return linkAll;
}
