#include "ConnectedLink.h"

#include "Timeouts.h"
#include "protocol/CmdReceiver.h"
#include "units/NetworkController.h"

#include <QSignalSpy>

namespace zortest {

// Defined here rather than in the header, because destroying the unique_ptr needs
// NetworkController's full type.
ConnectedLink::ConnectedLink() = default;
ConnectedLink::~ConnectedLink() = default;

bool ConnectedLink::start(int heartbeatMs)
{
    if (!unit.listen())
        return false;
    link.reset(new NetworkController(SimulatedUnit::address(), unit.port()));
    link->setHeartbeatInterval(heartbeatMs);
    // The spy exists before connectClient, so a connection made quickly is not missed.
    QSignalSpy connected(link.get(), &NetworkController::deviceConnected);
    link->connectClient();
    // Both sides must see the connection. The unit is asked only after the link has reported it.
    return connected.wait(timeout(5000)) && unit.waitForConnected();
}

void ConnectedLink::collectValues(QObject* context, QList<QByteArray>* values)
{
    // The connection ends with context, so the list must live at least as long as context. The
    // bytes are copied, because only a pointer and a length arrive.
    QObject::connect(link->cmdReceiver(), &CmdReceiver::gotAttributeData, context,
                     [values](Uid, uint8_t* data, int length) {
                         *values << QByteArray(reinterpret_cast<char*>(data), length);
                     });
}

} // namespace zortest
