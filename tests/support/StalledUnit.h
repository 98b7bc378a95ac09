#pragma once

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace zortest {

// A unit on 127.0.0.1 that accepts one connection and then reads (almost) nothing of
// it, so that once the system's buffers are full everything sent to it stays pending.
class StalledUnit : public QTcpServer
{
    Q_OBJECT
public:
    explicit StalledUnit(QObject* parent = nullptr);

    bool listen();
    quint16 port() const { return serverPort(); }
    bool isConnected() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QPointer<QTcpSocket> m_client;
};

} // namespace zortest
