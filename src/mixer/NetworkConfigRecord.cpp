/*
 * Fills a NetworkConfigData record field by field and returns its bytes via toBytes; longer texts
 * lose their tail, e.g. 17 characters keep the first 15.
 */
#include "mixer/NetworkConfigRecord.h"

#include "protocol/WireRecords.h"

namespace {

constexpr int kMaxTextBytes = 15;

} // namespace

QByteArray networkConfigRecord(bool isManually, const QString& ipAddress, const QString& subnetMask)
{
    NetworkConfigData record;
    record.dhcp = isManually ? 0 : 1;
    TextField::assign(record.ipAddress, ipAddress.toLatin1().left(kMaxTextBytes));
    TextField::assign(record.subnetMask, subnetMask.toLatin1().left(kMaxTextBytes));
    return toBytes(record);
}
