/*
 * Builds the fixed 20-byte store message in a zeroed buffer, with the name bytes from offset 0 and
 * the location from offset 16.
 */
#include "mixer/StorePresetMessage.h"

#include <QtEndian>

namespace {

constexpr int kNameBytes = 16;
constexpr int kMessageBytes = 20;

} // namespace

QByteArray storePresetMessage(int location, const QString& name)
{
    QByteArray message(kMessageBytes, '\0');
    // Cutting the name to 15 characters keeps byte 15 zero, so the name field always ends with a
    // terminator.
    const QByteArray latin1 = name.left(kNameBytes - 1).toLatin1();
    message.replace(0, latin1.size(), latin1);
    qToLittleEndian<qint32>(location, message.data() + kNameBytes);
    return message;
}
