#pragma once

#include <QObject>
#include <QTimer>

// The pause between two firmware packets: start() asks for one due() after the
// interval, from the event loop, so the GUI thread keeps running meanwhile. A new
// start() replaces a pending one; stop() drops it. Tests replace it by one they drive.
class PacketPacer : public QObject
{
    Q_OBJECT
public:
    explicit PacketPacer(QObject* parent = nullptr);

    virtual void start(int intervalMs);
    virtual void stop();
    virtual bool isActive() const;

signals:
    void due();

private:
    QTimer m_timer;
};
