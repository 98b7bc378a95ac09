#pragma once

#include "store/DeviceInfo.h"
#include "units/AnnouncementDecoder.h"

#include <QObject>
#include <QString>

class QUdpSocket;

// Listens for unit announcements on UDP port 52350. Sends nothing.
class UDPReceiver : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DiscoveryPort = 52350;

    explicit UDPReceiver(QObject* parent = nullptr);

    // Binds the discovery port on every local address (ReuseAddressHint). Once.
    void start();

signals:
    // One per accepted announcement; the receiver of the signal owns the record.
    void foundDevice(DeviceInfo* deviceInfo);
    void deleteOldDevice(QString ip);

public slots:
    void processPendingDatagrams();

private:
    QUdpSocket* m_udpSocket = nullptr;
    AnnouncementDecoder m_decoder;
};
