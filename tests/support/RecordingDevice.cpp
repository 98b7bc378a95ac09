/*
 * Each callback appends its tag to calls; onLevelsReceived also copies the pointed-to block, so it
 * needs a valid pointer.
 */
#include "RecordingDevice.h"

namespace zortest {

void RecordingDevice::onStatusChanged()
{
    calls << "status";
}

void RecordingDevice::onNameChanged()
{
    calls << "name";
}

void RecordingDevice::onLevelsReceived(const DeviceGainLevels* block)
{
    calls << "levels";
    levels = *block;
}

} // namespace zortest
