#pragma once

#include "SimulatedUnit.h"

#include <QByteArray>
#include <QList>
#include <memory>

class NetworkController;
class QObject;

namespace zortest {

// A link connected to a simulated unit on 127.0.0.1.
//
//   ConnectedLink c;
//   QVERIFY(c.start());
//   c.unit.sendBytes(...);   // reaches c.link's receiver
struct ConnectedLink
{
    SimulatedUnit unit;
    std::unique_ptr<NetworkController> link;

    ConnectedLink();
    ~ConnectedLink();

    // Listens, builds the link with the given heartbeat and connects.
    bool start(int heartbeatMs = 600000);

    // The attribute values the link's receiver hands on, in order, from now on.
    void collectValues(QObject* context, QList<QByteArray>* values);
};

} // namespace zortest
