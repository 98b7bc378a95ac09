/*
 * Fills the about dialog's labels: the application version once at construction, and the unit rows
 * when setDeviceInfo is called. setDeviceInfo checks the record and its device info, then passes
 * that info, the system config's device id and its two firmware strings to setDeviceValues, which
 * writes each one into its label.
 */
#include "mixer/AboutDialog.h"

#include "mixer/data/MixerData.h"
#include "store/AppUtils.h"
#include "store/DeviceInfo.h"
#include "store/UnitModel.h"

#include "ui_AboutDialog.h"

#include <QCoreApplication>

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::AboutDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_ui->appVersionLabel->setText(QCoreApplication::applicationVersion());
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::setDeviceInfo(const MixerData* data)
{
    // A null record is ignored in the same way.
    if (!data || !data->deviceInfo)
        return;
    const DeviceSystemConfigData& config = data->deviceSystemConfigData;
    setDeviceValues(*data->deviceInfo, config.deviceId, config.mcuFirmwareVersion, config.dspFirmwareVersion);
}

void AboutDialog::setDeviceValues(const DeviceInfo& info, const QString& deviceId, const QString& mcuVersion,
                                  const QString& dspVersion)
{
    // Normalised once and shown twice, in the firmware row and in the MCU row.
    const QString mcu = normalizeVersionString(mcuVersion);
    m_ui->deviceNameLabel->setText(info.name);
    m_ui->SNLabel->setText(deviceId);
    // modelName turns the numeric device type into the shown model name.
    m_ui->unitTypeLabel->setText(modelName(info.deviceType));
    m_ui->ipAddrLabel->setText(info.ip);
    m_ui->macAddrLabel->setText(info.mac);
    m_ui->firmwareVersionLabel->setText(mcu);
    m_ui->mcuFirmwareVersionLabel->setText(mcu);
    m_ui->dspFirmwareVersionLabel->setText(normalizeVersionString(dspVersion));
}
