#pragma once

#include "store/ParameterGroups.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class NetworkConfigure;
}

// The network settings the dialog accepted, as a parameter group named
// "NetworkConfigure" that owns its four subjects.
class NetworkParameterResult : public NetworkParameterGroup
{
public:
    NetworkParameterResult(bool manually, const QString& ipAddress, const QString& subnetMask);

private:
    std::unique_ptr<ValueSubject<unsigned int>> m_isManually;
    std::unique_ptr<StringSubject> m_ipAddress;
    std::unique_ptr<StringSubject> m_subnetMask;
    std::unique_ptr<ValueSubject<unsigned int>> m_isSendToDevice;
};

// Chooses automatic or manual IPv4 settings for the unit shown; sends nothing itself.
class NetworkConfigure : public QDialog
{
public:
    explicit NetworkConfigure(QWidget* parent = nullptr);
    ~NetworkConfigure() override;

    // Shows the unit's settings and keeps the two texts to fall back on.
    void setData(bool isManually, const QString& ipAddress, const QString& subnetMask);
    // The same from a record with the members isManually, ipAddress and subnetMask.
    template <typename Config>
    void setData(const Config& config)
    {
        setData(config.isManually != 0, config.ipAddress, config.subnetMask);
    }

    // The checked result, or null when the IP address or the subnet mask fails its
    // rules (both are checked, whichever way of configuration is chosen); then both
    // fields show the texts given to setData again.
    std::unique_ptr<NetworkParameterResult> networkParameters();

    // A dotted quad of 0..255 without leading zeros, below 224 in its first number,
    // not x.0.0.0 and not x.y.255.255.
    static bool isValidIpAddress(const QString& text);
    // A contiguous mask from 128.0.0.0 to 255.255.255.254.
    static bool isValidSubnetMask(const QString& text);

private:
    std::unique_ptr<Ui::NetworkConfigure> m_ui;
    QString m_ipAddress;
    QString m_subnetMask;
};
