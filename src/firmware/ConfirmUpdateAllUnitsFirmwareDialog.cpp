/*
 * Shows the confirmation before every unit is updated, with a close button only and the firmware
 * file's version in a label.
 */
#include "firmware/ConfirmUpdateAllUnitsFirmwareDialog.h"

#include "ui_ConfirmUpdateAllUnitsFirmwareDialog.h"

ConfirmUpdateAllUnitsFirmwareDialog::ConfirmUpdateAllUnitsFirmwareDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UpdateAllUnitsFirmwareDialog>())
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

// Out of line because the form type is complete only here.
ConfirmUpdateAllUnitsFirmwareDialog::~ConfirmUpdateAllUnitsFirmwareDialog() = default;

void ConfirmUpdateAllUnitsFirmwareDialog::setFileVersion(const QString& version)
{
    // The version text is shown exactly as given, without normalising.
    m_ui->fileFirmwareVersionLabel->setText(version);
}
