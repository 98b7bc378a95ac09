/*
 * Shows the range as a combo box whose item index equals its number. Both accessors therefore
 * convert by index alone: on set, an out-of-range value clears the selection, and on get, no
 * selection reads as 0.
 */
#include "mixer/ReadOnlyPresetRangeDialog.h"

#include "ui_ReadOnlyPresetRangeDialog.h"

ReadOnlyPresetRangeDialog::ReadOnlyPresetRangeDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::ReadOnlyPresetRangeDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Adds items 0 to MaxRange inclusive, 101 in all, so the item at index i shows the text i.
    for (int i = 0; i <= MaxRange; ++i)
        m_ui->readOnlyPresetRangeComboBox->addItem(QString::number(i));
}

ReadOnlyPresetRangeDialog::~ReadOnlyPresetRangeDialog() = default;

void ReadOnlyPresetRangeDialog::setReadOnlyPresetRange(int value)
{
    // For example, 150 or -3 sets index -1, which leaves no item current.
    m_ui->readOnlyPresetRangeComboBox->setCurrentIndex(value >= 0 && value <= MaxRange ? value : -1);
}

int ReadOnlyPresetRangeDialog::readOnlyPresetRange() const
{
    const int index = m_ui->readOnlyPresetRangeComboBox->currentIndex();
    return index >= 0 && index <= MaxRange ? index : 0;
}
