#pragma once

#include "protocol/IDataSender.h"
#include "units/CheckNetworkInterfaceTimer.h"
#include "units/LinkPoller.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class CmdReceiver;
class CmdSender;
class QTcpSocket;
class QTimer;

// The TCP link to one unit: connection on request (never by itself), a heartbeat every
// 2000 ms while connected, a receive time-out, and a check of the local network
// interface in a thread of its own. Everything sent to the unit passes through its
// CmdSender; everything received goes to its CmdReceiver.
//
// Sends never block: the bytes go to the socket's buffer in the order they are handed
// over. A unit that takes nothing of what waits for it for 30000 ms, or that lets more
// than MaxPendingOutputBytes pile up, fails the link: it is aborted and disconnected.
//
// What the unit sends is handled in slices: at most SliceFrames frames or SliceMs per
// turn of the event loop, so a burst never freezes the window. While frames wait, the
// socket is not read (its buffer is ReadBufferBytes): a unit that sends faster than
// its frames are handled is held back by TCP instead of filling memory.
//
// Where the system offers it, a connected link reads its socket through the thread's
// LinkPoller: Qt's socket takes the first byte and then no more (its read buffer is one
// byte), the link reads the rest itself, a whole buffer at a time. The event loop then
// watches one descriptor for all links instead of one per link, and a slice also ends
// with the poller's round, whose time all links share.
//
// The end of a connection is told after its last frame: frames received before it are
// handled first, and should it come while one of them is being handled, the frames
// behind that one are dropped.
//
// The interface checks of all links share one worker thread.
class NetworkController : public IDataSender, private LinkPoller::Client
{
    Q_OBJECT
public:
    static constexpr int HeartbeatIntervalMs = 2000;
    static constexpr int ReceiveTimeoutMs = 10000;
    static constexpr int WriteTimeoutMs = 30000;
    static constexpr qint64 MaxPendingOutputBytes = 1024 * 1024;
    static constexpr qint64 ReadBufferBytes = 32 * 1024;
    static constexpr int SliceFrames = 256;
    static constexpr int SliceMs = 5;

    NetworkController(const QString& ip, quint16 port, QObject* parent = nullptr);
    ~NetworkController() override;

    // Restarts the receive time-out, then queues the bytes for writing when connected;
    // otherwise they are dropped with a log line.
    void sendData(const QByteArray& bytes) override;

    // The address and port the next connectClient uses.
    void setIpAddress(const QString& ip);
    void setPort(quint16 port);
    QString ipAddress() const { return m_ip; }
    quint16 port() const { return m_port; }

    bool isUnconnected() const;
    QAbstractSocket::SocketState socketState() const;
    // Bytes handed over but not yet taken by the system.
    qint64 pendingOutput() const;

    CmdSender* cmdSender() const { return m_cmdSender.get(); }
    CmdReceiver* cmdReceiver() const { return m_cmdReceiver.get(); }

    // Timings, the specified values by default; tests shorten them. Set them while the
    // link is unconnected.
    void setHeartbeatInterval(int ms) { m_heartbeatIntervalMs = ms; }
    int heartbeatInterval() const { return m_heartbeatIntervalMs; }
    void setReceiveTimeout(int ms);
    int receiveTimeout() const;
    // How long pending output may wait without the unit taking any of it.
    void setWriteTimeout(int ms);
    int writeTimeout() const;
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
    void onReceiveTimerExpired();

private:
    void onDeviceConnected();
    void onDeviceDisconnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void onReadyRead();
    void takeIncoming();
    void takeEverything();
    void onReadable() override;
    void startPolling();
    void stopPolling();
    // Appends one read of the descriptor; true when the read filled the buffer (more
    // may wait). Notes the end of the stream in m_streamEnded.
    bool readDescriptor();
    void onRemoteClosed();
    void reportError(QAbstractSocket::SocketError error, const QString& text);
    void onBytesWritten();
    void onWriteStalled();
    void failLink(QAbstractSocket::SocketError error, const QString& reason);
    void restartReceiveTimeout(qint64 nowMs = LinkPoller::clockMs());
    void buildConnectionParts();
    void buildInterfaceCheck();
    QTimer* receiveTimeoutTimer();
    void startInterfaceCheck();
    void stopInterfaceCheck();

    QTcpSocket* m_socket = nullptr;
    QString m_ip;
    quint16 m_port;
    CheckNetworkInterfaceTimer* m_interfaceCheck = nullptr;
    // The source the check takes when it is built.
    CheckNetworkInterfaceTimer::InterfaceSource m_interfaceSource;
    QTimer* m_heartbeatTimer = nullptr;
    QTimer* m_receiveTimeoutTimer = nullptr;
    QTimer* m_writeStallTimer = nullptr;
    // Takes the next slice of incoming frames on the next turn of the event loop.
    QTimer* m_nextSliceTimer = nullptr;
    std::unique_ptr<CmdReceiver> m_cmdReceiver;
    std::unique_ptr<CmdSender> m_cmdSender;

    // The receive time-out runs from the last send, reception or connection. Traffic
    // only notes its time (LinkPoller::clockMs()); the timer, armed once per period,
    // looks at it when it fires.
    qint64 m_lastActivityMs = 0;
    int m_receiveTimeoutMs = ReceiveTimeoutMs;
    int m_writeTimeoutMs = WriteTimeoutMs;
    int m_heartbeatIntervalMs = HeartbeatIntervalMs;
    int m_interfaceCheckIntervalMs = CheckNetworkInterfaceTimer::DefaultIntervalMs;
    bool m_interfaceCheckActive = false;
    bool m_taking = false;
    bool m_usePoller = false;
    quint64 m_pollId = 0;
    bool m_streamEnded = false;
    // The last slice stopped with complete frames still waiting.
    bool m_framesWaiting = false;
};
