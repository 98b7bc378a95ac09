/*
 * Fills the single-unit confirmation with the unit's name and two version strings; both versions
 * are passed through normalizeVersionString, the name is not.
 */
#include "firmware/ConfirmUpgradeFirmwareDialog.h"

#include "store/AppUtils.h"

#include "ui_ConfirmUpgradeFirmwareDialog.h"

ConfirmUpgradeFirmwareDialog::ConfirmUpgradeFirmwareDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::ConfirmUpgradeFirmwareDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

// Defined here, where the generated form class is complete, as the unique_ptr member needs.
ConfirmUpgradeFirmwareDialog::~ConfirmUpgradeFirmwareDialog() = default;

void ConfirmUpgradeFirmwareDialog::setVersions(const QString& unitName, const QString& unitVersion,
                                               const QString& fileVersion)
{
    // The unit name is shown exactly as given.
    m_ui->unitNameLabel->setText(unitName);
    // Both versions pass through normalizeVersionString, so they show in the same form.
    m_ui->unitFirmwareVersionLabel->setText(normalizeVersionString(unitVersion));
    m_ui->fileFirmwareVersionLabel->setText(normalizeVersionString(fileVersion));
}
