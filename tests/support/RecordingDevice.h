#pragma once

#include "store/DeviceStatus.h"
#include "store/IDeviceDataListener.h"

#include <QStringList>

namespace zortest {

// A unit's data listener that records the calls ("status", "name", "levels") and the
// last meter block.
class RecordingDevice final : public IDeviceDataListener
{
public:
    void onStatusChanged() override;
    void onNameChanged() override;
    void onLevelsReceived(const DeviceGainLevels* block) override;

    QStringList calls;
    DeviceGainLevels levels;
};

} // namespace zortest
