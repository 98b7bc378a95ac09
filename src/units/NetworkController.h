#pragma once

#include "protocol/IDataSender.h"
#include "units/CheckNetworkInterfaceTimer.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class CmdReceiver;
class CmdSender;
class QTcpSocket;
class QThread;
class QTimer;

// The TCP link to one unit: connection on request (never by itself), a heartbeat every
// 2000 ms while connected, a receive time-out, and a check of the local network
// interface in a thread of its own. Everything sent to the unit passes through its
// CmdSender; everything received goes to its CmdReceiver.
//
// Sends block the calling (GUI) thread until the bytes are written, at most 30000 ms per
// piece. Frames that arrive while a send waits are dispatched after it, from the event
// loop, so that nothing a receiver sends can land inside a frame being written.
class NetworkController : public IDataSender
{
    Q_OBJECT
public:
    static constexpr int HeartbeatIntervalMs = 2000;
    static constexpr int ReceiveTimeoutMs = 10000;
    static constexpr int WriteTimeoutMs = 30000;

    NetworkController(const QString& ip, quint16 port, QObject* parent = nullptr);
    ~NetworkController() override;

    // Restarts the receive time-out, then writes the bytes when connected; otherwise they
    // are dropped with a log line.
    void sendData(const QByteArray& bytes) override;

    // The address the next connectClient uses. The port is fixed.
    void setIpAddress(const QString& ip);
    QString ipAddress() const { return m_ip; }
    quint16 port() const { return m_port; }

    bool isUnconnected() const;
    QAbstractSocket::SocketState socketState() const;

    CmdSender* cmdSender() const { return m_cmdSender.get(); }
    CmdReceiver* cmdReceiver() const { return m_cmdReceiver.get(); }

    // Timings, the specified values by default; tests shorten them. Set them while the
    // link is unconnected.
    void setHeartbeatInterval(int ms) { m_heartbeatIntervalMs = ms; }
    int heartbeatInterval() const { return m_heartbeatIntervalMs; }
    void setReceiveTimeout(int ms);
    int receiveTimeout() const;
    void setWriteTimeout(int ms) { m_writeTimeoutMs = ms; }
    int writeTimeout() const { return m_writeTimeoutMs; }
    void setInterfaceCheckInterval(int ms);
    int interfaceCheckInterval() const;
    // Where the interface check takes the machine's interfaces from (called in its thread).
    void setNetworkInterfaceSource(CheckNetworkInterfaceTimer::InterfaceSource source);

    bool isHeartbeatActive() const;
    bool isReceiveTimeoutActive() const;
    bool isInterfaceCheckRunning() const;

signals:
    void deviceConnected();
    void deviceDisconnected();
    // Declared for the firmware update; not emitted by the link.
    void updateFirmwareProgress(uint32_t progress);

public slots:
    void connectClient();
    void disconnectClient();

private slots:
    void onDataReceivedTimeout();
    void sendHeartBeats();

private:
    void onDeviceConnected();
    void onDeviceDisconnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void onReadyRead();
    void dispatchDeferred();
    void stopInterfaceCheckThread();

    QTcpSocket* m_socket = nullptr;
    QString m_ip;
    const quint16 m_port;
    QTimer* m_heartbeatTimer = nullptr;
    QTimer* m_receiveTimeoutTimer = nullptr;
    // Owned here; the destructor stops the thread before the check that lives in it goes.
    std::unique_ptr<QThread> m_interfaceCheckThread;
    std::unique_ptr<CheckNetworkInterfaceTimer> m_interfaceCheck;
    std::unique_ptr<CmdReceiver> m_cmdReceiver;
    std::unique_ptr<CmdSender> m_cmdSender;

    int m_heartbeatIntervalMs = HeartbeatIntervalMs;
    int m_writeTimeoutMs = WriteTimeoutMs;
    int m_sendDepth = 0;
    QByteArray m_deferred;
    bool m_deferredQueued = false;
};
