#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Reads a whole file only when it holds no more than a given number of bytes. The size
// is checked before anything is read, and at most one byte past the bound is ever read,
// so a file that grows meanwhile cannot slip past either.
class BoundedFileReader
{
public:
    enum class Status
    {
        Ok,
        CannotOpen,
        TooLarge,
        ReadError,
    };

    struct Result
    {
        Status status = Status::CannotOpen;
        QByteArray bytes; // the whole file when status is Ok, empty otherwise
        QString error;    // the system's text for CannotOpen and ReadError
    };

    static Result read(const QString& path, qint64 maxBytes);

    // Why a read did not succeed, for the caller's log line; empty for Ok.
    static QString failureReason(const Result& result, qint64 maxBytes);
};
