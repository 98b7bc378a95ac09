/*
 * Writes test files, including large sparse ones that take little disk space. writeSparseFile
 * writes a head and extends it with resize; writeSparseContainer builds on it with a 20-byte
 * header and a trailing checksum; writeBadFile picks among these for table-driven cases.
 */
#include "OversizedFile.h"

#include <QFile>
#include <QtEndian>

namespace zortest {

bool writeSparseFile(const QString& path, qint64 size, const QByteArray& head)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(head) != head.size())
        return false;
    // Growing the file past its end leaves a hole that reads as zero bytes.
    return file.resize(size);
}

bool writeSparseContainer(const QString& path, qint32 kind, qint64 size)
{
    // 24 is the 20-byte header plus the 4-byte checksum; kHugeFileSize 104857600 gives a payload
    // of 104857576.
    const qint64 payloadLength = size - 24;
    // The length must fit the 32-bit field.
    if (payloadLength < 0 || payloadLength > 0xFFFFFFFEll)
        return false;
    QByteArray header(20, '\0');
    char* h = header.data();
    qToLittleEndian<quint32>(0x00524F5Au, h);
    qToLittleEndian<quint32>(0x01000000u, h + 4);
    qToLittleEndian<qint32>(kind, h + 8);
    qToLittleEndian<qint32>(3, h + 12);
    qToLittleEndian<quint32>(quint32(payloadLength), h + 16);
    quint32 sum = 0;
    // Only the header is summed, since the payload is all zeros.
    for (char c : header)
        sum += quint8(c);
    if (!writeSparseFile(path, size, header))
        return false;
    QFile file(path);
    // Reopened to patch the last 4 bytes; writeSparseFile's QFile was closed when that function
    // returned.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(size - 4))
        return false;
    QByteArray checksum(4, '\0');
    // The sum is cut to its low byte and stored as a 32-bit little-endian value.
    qToLittleEndian<quint32>(sum & 0xFFu, checksum.data());
    return file.write(checksum) == 4;
}

bool writeBadFile(const QString& path, const QByteArray& file, qint32 kind)
{
    // "missing" writes nothing and reports success; an existing file at the path is left as it is.
    if (file == "missing")
        return true;
    if (file == "huge")
        return writeSparseContainer(path, kind, kHugeFileSize);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

} // namespace zortest
