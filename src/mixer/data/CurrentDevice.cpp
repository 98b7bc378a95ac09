/*
 * Swaps the global current unit, detaching the old unit's listener before the new unit is wired,
 * so the old unit stops reporting.
 */
#include "mixer/data/CurrentDevice.h"

#include "store/DeviceDataController.h"
#include "store/IUiDataController.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"

void setCurrentDevice(Device* device, IUiDataController* uiDataController)
{
    if (currentDevice)
        currentDevice->dataController()->clearDataListener();
    currentDevice = device;
    if (!device)
        return;
    DeviceDataController* dataController = device->dataController();
    // Without a user-interface controller, the new unit still becomes current but gets a null
    // listener.
    if (uiDataController)
        uiDataController->setCurrentDevice(dataController);
    // Runs after the controller targets the new unit, so reports reach a controller already aimed
    // at it.
    dataController->setDataListener(uiDataController);
}
