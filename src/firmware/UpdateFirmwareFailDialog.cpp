#include "firmware/UpdateFirmwareFailDialog.h"

#include "ui_UpdateFirmwareFailDialog.h"

UpdateFirmwareFailDialog::UpdateFirmwareFailDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UpdateFirmwareFailDialog>())
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

UpdateFirmwareFailDialog::~UpdateFirmwareFailDialog() = default;
