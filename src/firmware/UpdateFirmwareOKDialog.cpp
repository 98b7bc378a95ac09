#include "firmware/UpdateFirmwareOKDialog.h"

#include "ui_UpdateFirmwareOKDialog.h"

UpdateFirmwareOKDialog::UpdateFirmwareOKDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UpdateFirmwareOKDialog>())
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

UpdateFirmwareOKDialog::~UpdateFirmwareOKDialog() = default;
