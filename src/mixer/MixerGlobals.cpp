/*
 * Holds the mixer window's globals; switching units detaches the old unit's data listener before
 * the new unit is wired in.
 */
#include "mixer/MixerGlobals.h"

#include "store/DeviceDataController.h"
#include "store/IUiDataController.h"
#include "units/Device.h"

Device* currentDevice = nullptr;
bool isLoadingPreset = false;
ILinkController* linkController = nullptr;
IOutputMuteController* outputMuteController = nullptr;

void setCurrentDevice(Device* device, IUiDataController* uiDataController)
{
    if (currentDevice)
        currentDevice->dataController()->clearDataListener();
    currentDevice = device;
    if (!device)
        return;
    DeviceDataController* dataController = device->dataController();
    if (uiDataController)
        uiDataController->setCurrentDevice(dataController);
    // A null controller is still passed on as the new unit's listener.
    dataController->setDataListener(uiDataController);
}
