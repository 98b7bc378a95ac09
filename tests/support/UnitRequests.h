#pragma once

#include <QByteArray>
#include <QList>

namespace zortest {

// The twelve frames a unit receives on every connection, in order, written out by hand:
// the whole-state get, the preset-name request, then the ten status gets.
QList<QByteArray> connectionRequests();

} // namespace zortest
