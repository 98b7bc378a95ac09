/*
 * Wraps the generated status form. The status is written to and read from its single label, so
 * statusText() returns the last text set, or the form's own text before any call.
 */
#include "firmware/UpdateAllUnitsFirmwareStatusDialog.h"

#include "ui_UpdateAllUnitsFirmwareStatusDialog.h"

UpdateAllUnitsFirmwareStatusDialog::UpdateAllUnitsFirmwareStatusDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UpdateAllUnitsFirmwateStatusDialog>())
{
    // The form's widgets exist only after setupUi, so it runs before any label access.
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

UpdateAllUnitsFirmwareStatusDialog::~UpdateAllUnitsFirmwareStatusDialog() = default;

void UpdateAllUnitsFirmwareStatusDialog::setStatusText(const QString& text)
{
    m_ui->statuslabel->setText(text);
}

QString UpdateAllUnitsFirmwareStatusDialog::statusText() const
{
    return m_ui->statuslabel->text();
}
