#include "StalledUnit.h"

#include <QHostAddress>

namespace zortest {

StalledUnit::StalledUnit(QObject* parent)
    : QTcpServer(parent)
{}

bool StalledUnit::listen()
{
    return QTcpServer::listen(QHostAddress(QHostAddress::LocalHost), 0);
}

bool StalledUnit::isConnected() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void StalledUnit::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    // A one-byte read buffer: Qt stops reading as soon as it holds a byte, and the
    // connection's window fills up.
    socket->setReadBufferSize(1);
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    delete m_client;
    m_client = socket;
    addPendingConnection(socket);
}

} // namespace zortest
