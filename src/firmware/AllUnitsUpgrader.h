#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "units/Device.h"
class DeviceManager;
class FirmwareUpgrader;
class UpdateAllUnitsFirmwareStatusDialog;

// Updates the firmware of every real unit, one after another, with an upgrader of its
// own, and reports in a status dialog which unit is being updated and, at the end, how
// many succeeded, failed or were offline. Units are taken as the list holds them when
// the update starts; each is updated only once the one before has ended. Neither the
// units' versions nor their rights are checked.
class AllUnitsUpgrader : public QObject
{
    Q_OBJECT
public:
    // units: the unit list to take the units from; the program's own when null.
    explicit AllUnitsUpgrader(DeviceManager* units = nullptr, QObject* parent = nullptr);
    ~AllUnitsUpgrader() override;

    // The menu action: confirmation, file loading, then the sequence. Does nothing while
    // a sequence is under way.
    void startUpgrade();
    // Takes the unit list and starts the sequence.
    void upgradeAllUnits();
    // Starts the next online unit; false, after the totals, when none is left.
    bool upgradeNextDevice();

    // A sequence is under way.
    bool isRunning() const { return m_running; }
    // Null before the first sequence.
    UpdateAllUnitsFirmwareStatusDialog* statusDialog() const { return m_statusDialog.get(); }
    // Null before the first confirmed start.
    FirmwareUpgrader* upgrader() const { return m_upgrader; }
    // The pause after each packet, for the upgrader made later too.
    void setPacketInterval(int ms);
    // The wait for a unit's result after its last packet, for the upgrader made later too.
    void setResultTimeout(int ms);

    static QString updatingStatusText(const QString& deviceName, int position, int total);
    static QString totalStatusText(int total, int succeeded, int failed, int offline);

signals:
    // The totals are shown.
    void finished();

private:
    void connectUpgrader();
    Device* nextOnlineDevice();
    void showStatusDialog();
    void showUpdatingStatus();
    void showTotalStatus();
    void onUpgradeSuc();
    void onUpgradeFail();
    void onUpgradeCancelled();

    std::unique_ptr<UpdateAllUnitsFirmwareStatusDialog> m_statusDialog;
    FirmwareUpgrader* m_upgrader = nullptr;
    int m_index = -1;
    int m_total = 0;
    int m_succeeded = 0;
    int m_failed = 0;
    int m_offline = 0;
    QString m_deviceName;
    QList<QPointer<Device>> m_devices;

    DeviceManager* m_units = nullptr;
    int m_packetIntervalMs;
    int m_resultTimeoutMs;
    bool m_running = false;
};
