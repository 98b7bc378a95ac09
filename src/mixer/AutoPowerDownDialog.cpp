/*
 * Holds one spin box of minutes: setValue and value pass the count straight to it and back, so the
 * spin box's range, set in the form, clamps what is kept.
 */
#include "mixer/AutoPowerDownDialog.h"

#include "ui_AutoPowerDownDialog.h"

AutoPowerDownDialog::AutoPowerDownDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::AutoPowerDownDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

AutoPowerDownDialog::~AutoPowerDownDialog() = default;

void AutoPowerDownDialog::setValue(int minutes)
{
    m_ui->autoPowerDownSpinBox->setValue(minutes);
}

int AutoPowerDownDialog::value() const
{
    return m_ui->autoPowerDownSpinBox->value();
}
