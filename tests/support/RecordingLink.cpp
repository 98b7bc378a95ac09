/*
 * sendData keeps each piece separately and also appends it to sent, so sizes() shows how the bytes
 * were split; clear() empties both.
 */
#include "RecordingLink.h"

namespace zortest {

void RecordingLink::sendData(const QByteArray& bytes)
{
    pieces.append(bytes);
    sent += bytes;
}

QList<int> RecordingLink::sizes() const
{
    QList<int> out;
    for (const QByteArray& piece : pieces)
        out.append(piece.size());
    return out;
}

void RecordingLink::clear()
{
    pieces.clear();
    sent.clear();
}

} // namespace zortest
