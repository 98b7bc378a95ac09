#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace zortest {

// 100 MiB: far beyond what any file of the program may hold.
constexpr qint64 kHugeFileSize = qint64(100) << 20;

// A sparse file of the given size whose first bytes are head (the rest reads as zero).
bool writeSparseFile(const QString& path, qint64 size, const QByteArray& head = QByteArray());

// A sparse file of the given size that is a well-formed file container of the kind,
// written from the layout: magic "ZOR\0", version 0x01000000, kind, model 3, payload
// length size - 24, a payload of zero bytes, and the 8-bit sum of the header in the
// last 4 bytes (the zero bytes add nothing to it).
bool writeSparseContainer(const QString& path, qint32 kind, qint64 size);

// A bad file for a table of cases: "missing" writes nothing, "huge" a sparse container of
// the kind and kHugeFileSize, anything else those bytes.
bool writeBadFile(const QString& path, const QByteArray& file, qint32 kind);

} // namespace zortest
