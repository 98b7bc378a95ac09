/*
 * Runs a single unit's firmware update from its menu action. It checks that the unit is online,
 * asks for confirmation showing the unit's name, the store's firmware version and the file's
 * version, and checks the store's upgrade right. It then loads the file into the shared upgrader
 * and starts a run.
 */
#include "firmware/UnitFirmwareUpdate.h"

#include "firmware/ConfirmUpgradeFirmwareDialog.h"
#include "firmware/FirmwareFile.h"
#include "firmware/FirmwareUpgrader.h"
#include "firmware/Logging.h"
#include "store/AppUtils.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include <QThread>

bool onUpgradeFirmwareAction(Device* device, QWidget* parent)
{
    qCDebug(lcFirmware) << "MixerMenuUiController::onUpgradeFirmwareAction()" << QThread::currentThreadId();
    if (!device || !device->status().online)
        return false;

    SubjectStore* store = device->subjectStore();
    ConfirmUpgradeFirmwareDialog dialog(parent);
    dialog.setVersions(device->info().name, store->firmwareVersion().toString(),
                       firmwareFileVersion().toString());
    // A rejected or closed confirmation dialog returns false and nothing is loaded.
    if (!dialog.exec())
        return false;

    // The right is checked only after confirmation, so a unit without it shows the warning box
    // after the user has agreed.
    if (!store->canUpgradeFirmware()) {
        showInfoMessage(QStringLiteral("Warning"),
                        QStringLiteral("No access right to upgrade firmware in %1.").arg(store->modeName()));
        return false;
    }

    FirmwareUpgrader* upgrader = FirmwareUpgrader::instance();
    // Only a transfer in progress blocks a new start. A run that is waiting for the ready reply or
    // for the result is ended by startUpgrade.
    if (upgrader->isSending()) {
        // Loading now would change the packets of the transfer under way.
        qCDebug(lcFirmware) << "onUpgradeFirmwareAction(): a firmware transfer to"
                            << (upgrader->device() ? upgrader->device()->info().name : QString())
                            << "is under way; nothing started";
        return true;
    }
    // If the load fails, the earlier load is kept and no run starts, but the action still counts
    // as taken.
    if (upgrader->loadFirmwareFile())
        upgrader->startUpgrade(device);
    return true;
}

bool upgradeUnitFirmware(Device* device, QWidget* parent)
{
    return onUpgradeFirmwareAction(device, parent);
}
