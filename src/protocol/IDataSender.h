#pragma once

#include <QByteArray>
#include <QObject>

// Where a command sender puts its bytes: the connection to one unit.
class IDataSender : public QObject
{
    Q_OBJECT
public:
    explicit IDataSender(QObject* parent = nullptr)
        : QObject(parent)
    {}

    // Hands the bytes to the unit's connection; returns once they are written (or dropped).
    virtual void sendData(const QByteArray& bytes) = 0;
};
