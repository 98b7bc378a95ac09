#include "presets/files/BoundedFileReader.h"

#include <QFile>

#include <limits>

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;
// What one QByteArray can hold, with room for the byte past the bound.
constexpr qint64 kLargestBound = std::numeric_limits<int>::max() - kChunkBytes - 1;

} // namespace

BoundedFileReader::Result BoundedFileReader::read(const QString& path, qint64 maxBytes)
{
    Result result;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    // Devices without a size (pipes, character devices) are read like a growing file.
    const qint64 reported = file.isSequential() ? 0 : file.size();
    maxBytes = qMin(maxBytes, kLargestBound);
    if (maxBytes < 0 || reported > maxBytes) {
        result.status = Status::TooLarge;
        return result;
    }

    // One byte more than the file says it holds shows that it grew; only then does the
    // buffer grow, never past the bound and the byte after it.
    const qint64 limit = maxBytes + 1;
    qint64 capacity = qMin(limit, reported + 1);
    QByteArray bytes(int(capacity), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(bytes.data() + total, capacity - total);
        if (got < 0) {
            result.status = Status::ReadError;
            result.error = file.errorString();
            return result;
        }
        total += got;
        if (got == 0 || total >= limit)
            break;
        if (total == capacity) {
            capacity = qMin(limit, capacity + qMax(capacity, kChunkBytes));
            bytes.resize(int(capacity));
        }
    }
    if (total > maxBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    bytes.resize(int(total));
    result.status = Status::Ok;
    result.bytes = bytes;
    return result;
}

QString BoundedFileReader::failureReason(const Result& result, qint64 maxBytes)
{
    switch (result.status) {
    case Status::Ok:
        break;
    case Status::CannotOpen:
        return QStringLiteral("cannot open it: %1").arg(result.error);
    case Status::TooLarge:
        return QStringLiteral("it holds more than %1 bytes; not read").arg(maxBytes);
    case Status::ReadError:
        return QStringLiteral("reading it failed: %1").arg(result.error);
    }
    return QString();
}
