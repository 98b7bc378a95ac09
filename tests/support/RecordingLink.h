#pragma once

#include "protocol/IDataSender.h"

#include <QByteArray>
#include <QList>

namespace zortest {

// A connection that keeps what a command sender hands it: each piece, and all bytes in order.
class RecordingLink : public IDataSender
{
public:
    void sendData(const QByteArray& bytes) override;
    // The size of each piece, in order.
    QList<int> sizes() const;
    void clear();

    QList<QByteArray> pieces;
    QByteArray sent;
};

} // namespace zortest
