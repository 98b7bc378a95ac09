/*
 * ConnectedUnit pairs a simulated unit with a unit-list entry pointing at it, connects them and
 * discards the connection traffic. It then renders what the simulated unit received as text. flush
 * uses a click command as a marker that earlier frames have arrived, and presetNamesReply builds
 * the fixed 1600-byte name reply.
 */
#include "ShownUnit.h"

#include "protocol/ICmdSender.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

namespace zortest {

ConnectedUnit::ConnectedUnit(const QString& name, quint16 deviceType, bool demo)
{
    static int serial = 0;
    sim.listen();
    DeviceInfo info;
    // A counter shared by all instances gives each one a distinct MAC; the first is
    // 02:00:00:00:aa:01.
    info.mac = QStringLiteral("02:00:00:00:aa:%1").arg(++serial, 2, 16, QLatin1Char('0'));
    info.name = name;
    info.ip = SimulatedUnit::address();
    info.port = sim.port();
    info.deviceType = deviceType;
    info.isDemo = demo;
    device = DeviceManager::instance()->addDevice(info);
}

bool ConnectedUnit::connect()
{
    // Ten-minute heartbeat and receive intervals keep either timer from firing during a test.
    device->networkController()->setHeartbeatInterval(600000);
    device->networkController()->setReceiveTimeout(600000);
    device->connectIfUnconnected();
    if (!sim.waitForConnected() || !sim.waitForFrames(12))
        return false;
    // The twelve connection requests are dropped so that later checks see only what the test
    // itself caused.
    sim.clearReceived();
    return true;
}

QStringList ConnectedUnit::setFrames() const
{
    QStringList result;
    for (const SimulatedFrame& frame : sim.framesOfType(1))
        result << QString::fromLatin1(frame.uidBytes().toHex() + ':' + frame.value().toHex());
    return result;
}

QStringList ConnectedUnit::controlFrames() const
{
    QStringList result;
    for (const SimulatedFrame& frame : sim.framesOfType(3)) {
        // Control code 17 is what flush produces, so it is left out here.
        if (frame.controlCode() != 17)
            result << QString::number(frame.controlCode()) + QLatin1Char(':') +
                          QString::fromLatin1(frame.controlPayload().toHex());
    }
    return result;
}

bool ConnectedUnit::flush()
{
    const int before = sim.frames().size();
    device->cmdSender()->sendClickCommand(false);
    // Makes up to 100 waits of 50 ms, about five seconds, for a code-17 control frame among the
    // frames that arrived after the click; it gives up early once the link is gone.
    for (int i = 0; i < 100; ++i) {
        const QList<SimulatedFrame> frames = sim.frames();
        for (int k = before; k < frames.size(); ++k) {
            if (frames.at(k).frameType == 3 && frames.at(k).controlCode() == 17)
                return true;
        }
        if (!sim.waitForFrames(frames.size() + 1, 50) && !sim.isConnected())
            return false;
    }
    return false;
}

QByteArray presetNamesReply(const QStringList& names)
{
    QByteArray reply(1600, '\0');
    for (int i = 0; i < names.size() && i < 100; ++i) {
        const QByteArray name = names.at(i).toLatin1().left(16);
        reply.replace(i * 16, name.size(), name);
    }
    return reply;
}

} // namespace zortest
