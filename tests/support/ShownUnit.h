#pragma once

#include "SimulatedUnit.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class Device;

namespace zortest {

// A unit of the unit list linked to a simulated unit on 127.0.0.1, connected, its
// connection requests consumed. Each gets its own MAC address.
//
//   ConnectedUnit unit(QStringLiteral("Stage"));
//   QVERIFY(unit.connect());
//   MixerWindow::instance()->showDevice(unit.device);
struct ConnectedUnit
{
    explicit ConnectedUnit(const QString& name, quint16 deviceType = 1, bool demo = false);

    // Connects and waits for the twelve connection requests; false when that fails.
    bool connect();

    // The set-attribute frames received since the last clear, each as
    // "<uid hex>:<value hex>".
    QStringList setFrames() const;
    // The control frames received since the last clear, each as "<code>:<payload hex>".
    QStringList controlFrames() const;
    // Has the program send a click command to this unit and waits for it, so that
    // everything the program sent before it has arrived.
    bool flush();

    SimulatedUnit sim;
    Device* device = nullptr;
};

// The preset-name reply of a unit: 100 names of 16 bytes.
QByteArray presetNamesReply(const QStringList& names);

} // namespace zortest
