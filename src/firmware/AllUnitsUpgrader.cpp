/*
 * Runs a firmware update over all real units, one at a time. startUpgrade asks for confirmation,
 * creates a single upgrader on the first confirmed start and connects its three result signals as
 * queued connections, then loads the file. upgradeAllUnits takes the unit list as QPointers,
 * resets the counters and starts the first online unit. Each result increases a counter and starts
 * the next unit, until the totals are shown and finished is emitted. m_running guards against
 * results that arrive outside a sequence.
 */
#include "firmware/AllUnitsUpgrader.h"

#include "firmware/ConfirmUpdateAllUnitsFirmwareDialog.h"
#include "firmware/FirmwareFile.h"
#include "firmware/FirmwareUpgrader.h"
#include "firmware/Logging.h"
#include "firmware/UpdateAllUnitsFirmwareStatusDialog.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

// Both timings are stored so that an upgrader created later starts with them.
AllUnitsUpgrader::AllUnitsUpgrader(DeviceManager* units, QObject* parent)
    : QObject(parent)
    , m_units(units)
    , m_packetIntervalMs(FirmwareUpgrader::kDefaultPacketIntervalMs)
    , m_resultTimeoutMs(FirmwareUpgrader::kDefaultResultTimeoutMs)
{}

AllUnitsUpgrader::~AllUnitsUpgrader()
{
    // The upgrader has no parent, so it is deleted here; the status dialog goes with its
    // unique_ptr.
    delete m_upgrader;
}

void AllUnitsUpgrader::setPacketInterval(int ms)
{
    m_packetIntervalMs = ms;
    // An upgrader that already exists takes the new value at once.
    if (m_upgrader)
        m_upgrader->setPacketInterval(ms);
}

void AllUnitsUpgrader::setResultTimeout(int ms)
{
    m_resultTimeoutMs = ms;
    if (m_upgrader)
        m_upgrader->setResultTimeout(ms);
}

QString AllUnitsUpgrader::updatingStatusText(const QString& deviceName, int position, int total)
{
    // For example, ("Amp", 2, 5) gives "Amp is updating ( 2 of 5 devices) ...".
    return QStringLiteral("%1 is updating ( %2 of %3 devices) ...").arg(deviceName).arg(position).arg(total);
}

QString AllUnitsUpgrader::totalStatusText(int total, int succeeded, int failed, int offline)
{
    // For example, (5, 3, 1, 1) gives "Total 5 devices:" followed by the three counts, each on its
    // own tab-indented line.
    return QStringLiteral("Total %1 devices:\n\t%2 succeed.\n\t%3 failed.\n\t%4 offline.")
        .arg(total)
        .arg(succeeded)
        .arg(failed)
        .arg(offline);
}

void AllUnitsUpgrader::startUpgrade()
{
    qCDebug(lcFirmware) << "AllUnitsUpgrader::startUpgrade()";
    if (m_running) {
        qCDebug(lcFirmware) << "AllUnitsUpgrader::startUpgrade(): an update of all units is under way";
        return;
    }
    ConfirmUpdateAllUnitsFirmwareDialog dialog;
    dialog.setFileVersion(firmwareFileVersion().toString());
    // exec() returns 0 when the dialog is rejected or closed, and then nothing happens.
    if (!dialog.exec())
        return;
    // Created only once and reused by later sequences, so its signals are connected only once.
    if (!m_upgrader) {
        m_upgrader = new FirmwareUpgrader;
        m_upgrader->setPacketInterval(m_packetIntervalMs);
        m_upgrader->setResultTimeout(m_resultTimeoutMs);
        connectUpgrader();
    }
    // When loading fails, no sequence starts and m_running stays false.
    if (m_upgrader->loadFirmwareFile())
        upgradeAllUnits();
    qCDebug(lcFirmware) << "AllUnitsUpgrader::startUpgrade() exit";
}

void AllUnitsUpgrader::connectUpgrader()
{
    // Queued: each result slot starts the next unit only after the upgrader's own emit has
    // returned, not from inside it.
    connect(m_upgrader, &FirmwareUpgrader::upgradeSuc, this, &AllUnitsUpgrader::onUpgradeSuc,
            Qt::QueuedConnection);
    connect(m_upgrader, &FirmwareUpgrader::upgradeFail, this, &AllUnitsUpgrader::onUpgradeFail,
            Qt::QueuedConnection);
    connect(m_upgrader, &FirmwareUpgrader::upgradeCancelled, this, &AllUnitsUpgrader::onUpgradeCancelled,
            Qt::QueuedConnection);
}

void AllUnitsUpgrader::upgradeAllUnits()
{
    qCDebug(lcFirmware) << "AllUnitsUpgrader::upgradeAllUnits()";
    // With no unit list given, the program's own list is used.
    DeviceManager* units = m_units ? m_units : DeviceManager::instance();
    m_devices.clear();
    const QList<Device*> realDevices = units->realDevices();
    // QPointer turns a unit deleted during the sequence into null, and nextOnlineDevice then
    // counts it as offline.
    for (Device* device : realDevices)
        m_devices.append(device);
    m_index = -1;
    m_total = m_devices.size();
    m_succeeded = 0;
    m_failed = 0;
    m_offline = 0;
    // With no units, nothing is shown, finished is not emitted and m_running stays false.
    if (m_total == 0)
        return;
    m_running = true;
    showStatusDialog();
    // If every unit is offline, this shows the totals at once.
    upgradeNextDevice();
}

bool AllUnitsUpgrader::upgradeNextDevice()
{
    qCDebug(lcFirmware) << "AllUnitsUpgrader::upgradeNextDevice()";
    Device* device = nextOnlineDevice();
    if (!device) {
        showTotalStatus();
        return false;
    }
    m_deviceName = device->info().name;
    showUpdatingStatus();
    m_upgrader->startUpgrade(device);
    return true;
}

Device* AllUnitsUpgrader::nextOnlineDevice()
{
    // m_index moves past each unit it skips, and both offline and deleted units add to m_offline.
    // Example with three units where the second is offline: the first call returns index 0; the
    // next call counts index 1 as offline and returns index 2; the last call reaches 3 and returns
    // null.
    for (++m_index; m_index < m_total; ++m_index) {
        Device* device = m_devices.at(m_index);
        if (device && device->status().online)
            return device;
        ++m_offline;
    }
    return nullptr;
}

void AllUnitsUpgrader::showStatusDialog()
{
    // The dialog is made once and reused by later sequences.
    if (!m_statusDialog)
        m_statusDialog = std::make_unique<UpdateAllUnitsFirmwareStatusDialog>();
    m_statusDialog->setModal(true);
    m_statusDialog->show();
}

void AllUnitsUpgrader::showUpdatingStatus()
{
    // The position is 1-based, so index 0 shows as "1 of N".
    m_statusDialog->setStatusText(updatingStatusText(m_deviceName, m_index + 1, m_total));
}

void AllUnitsUpgrader::showTotalStatus()
{
    // Cleared before finished is emitted, so later results are ignored and a slot connected to
    // finished can start a new sequence.
    m_running = false;
    m_statusDialog->setStatusText(totalStatusText(m_total, m_succeeded, m_failed, m_offline));
    emit finished();
}

void AllUnitsUpgrader::onUpgradeSuc()
{
    // Results that arrive after the totals, or from outside a sequence, are dropped.
    if (!m_running)
        return;
    ++m_succeeded;
    upgradeNextDevice();
}

void AllUnitsUpgrader::onUpgradeFail()
{
    if (!m_running)
        return;
    // The upgrader's failure text is logged only when it is not empty.
    if (!m_upgrader->failureText().isEmpty())
        qCDebug(lcFirmware) << "AllUnitsUpgrader:" << m_deviceName << m_upgrader->failureText();
    ++m_failed;
    upgradeNextDevice();
}

void AllUnitsUpgrader::onUpgradeCancelled()
{
    if (!m_running)
        return;
    // The user stopped the update: the cancelled unit counts as failed, the units after
    // it are left alone.
    qCDebug(lcFirmware) << "AllUnitsUpgrader: update cancelled at" << m_deviceName;
    ++m_failed;
    // Moving the index to the end means the remaining units are neither tried nor counted.
    // Example: 5 units, cancelled at the second after one success, gives 1 succeeded, 1 failed, 0
    // offline out of 5.
    m_index = m_total;
    showTotalStatus();
}
