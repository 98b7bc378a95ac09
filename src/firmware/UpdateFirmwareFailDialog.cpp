/*
 * Wraps the generated failure form. The label's original text is always the first line, and a
 * reason becomes a second line under it.
 */
#include "firmware/UpdateFirmwareFailDialog.h"

#include "ui_UpdateFirmwareFailDialog.h"

UpdateFirmwareFailDialog::UpdateFirmwareFailDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UpdateFirmwareFailDialog>())
{
    m_ui->setupUi(this);
    // The form's text is saved once here, so each setReason rebuilds from it and reasons never
    // pile up.
    m_failedText = m_ui->label->text();
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

UpdateFirmwareFailDialog::~UpdateFirmwareFailDialog() = default;

void UpdateFirmwareFailDialog::setReason(const QString& reason)
{
    // For example, the reason kNoResultText shows the form's text, a newline, then that text; an
    // empty reason restores the form's text alone.
    m_ui->label->setText(reason.isEmpty() ? m_failedText : m_failedText + QLatin1Char('\n') + reason);
}
