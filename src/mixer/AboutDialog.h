#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class AboutDialog;
}
struct DeviceInfo;
class MixerData;

// Shows the identity and firmware versions of the unit in the mixer window and
// the application's version. Closed with the window's close button.
class AboutDialog : public QDialog
{
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    // Fills the unit rows once from the record of the unit shown: name, model,
    // serial number (the unit's device id), IP and MAC address, and the firmware
    // versions normalised; the unit's firmware version is its MCU version. A
    // record without a unit leaves the rows as they are.
    void setDeviceInfo(const MixerData* data);

private:
    void setDeviceValues(const DeviceInfo& info, const QString& deviceId, const QString& mcuVersion,
                         const QString& dspVersion);

    std::unique_ptr<Ui::AboutDialog> m_ui;
};
