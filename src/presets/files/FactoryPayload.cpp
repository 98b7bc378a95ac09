/*
 * Packs a hardware configuration block and a list of preset blocks into one payload, and checks
 * such a payload on the way back. build writes through QDataStream in its default big-endian
 * order, each block as a 32-bit length followed by its bytes, with a 32-bit count in between.
 * parse walks the same layout with explicit big-endian reads. It refuses any payload whose sizes
 * or count fall outside the limits, or that leaves bytes behind.
 */
#include "presets/files/FactoryPayload.h"

#include "presets/files/Logging.h"

#include <QDataStream>
#include <QDebug>
#include <QString>
#include <QtEndian>

namespace FactoryPayload {

QByteArray build(const QByteArray& hardwareConfig, const QVector<QByteArray>& presets)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << hardwareConfig << qint32(presets.size());
    for (const QByteArray& preset : presets)
        out << preset;
    return payload;
}

namespace {

// Reads one length-prefixed block at pos; false when it does not fit.
bool readBlock(const QByteArray& payload, int& pos, QByteArray* block)
{
    // At least 4 bytes must remain for the length word.
    if (payload.size() - pos < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(payload.constData() + pos);
    pos += 4;
    // The length is compared unsigned, so 0xFFFFFFFF or any value over what remains is refused;
    // with 10 bytes left, a length of 12 fails.
    if (length > quint32(payload.size() - pos))
        return false;
    *block = payload.mid(pos, int(length));
    pos += int(length);
    return true;
}

} // namespace

bool parse(const QByteArray& payload, QByteArray* hardwareConfig, QVector<QByteArray>* presets)
{
    // The outputs are cleared first and filled only after every check passes, so a refused payload
    // leaves them empty.
    hardwareConfig->clear();
    presets->clear();
    const auto refuse = [&payload](const QString& why) {
        qCDebug(lcFiles).noquote() << "FactoryPayload::parse(): not a factory payload of" << payload.size()
                                   << "bytes:" << why;
        return false;
    };
    int pos = 0;
    QByteArray hardware;
    if (!readBlock(payload, pos, &hardware) || hardware.size() != kHardwareConfigSize)
        return refuse(QStringLiteral("no hardware block of %1 bytes").arg(kHardwareConfigSize));
    if (payload.size() - pos < 4)
        return refuse(QStringLiteral("no preset count"));
    const qint32 count = qFromBigEndian<qint32>(payload.constData() + pos);
    pos += 4;
    // The count is checked before reserve, so a forged huge count cannot force a large allocation.
    if (count < 0 || count > kMaxPresets)
        return refuse(QStringLiteral("a preset count outside 0..%1").arg(kMaxPresets));
    QVector<QByteArray> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        QByteArray entry;
        if (!readBlock(payload, pos, &entry) || entry.isEmpty() || entry.size() > kMaxPresetBytes)
            return refuse(
                QStringLiteral("a preset entry empty, over %1 bytes or cut short").arg(kMaxPresetBytes));
        entries.append(entry);
    }
    // The payload must be consumed exactly; any trailing byte makes it invalid.
    if (pos != payload.size())
        return refuse(QStringLiteral("bytes after the last preset"));
    *hardwareConfig = hardware;
    *presets = entries;
    return true;
}

} // namespace FactoryPayload
