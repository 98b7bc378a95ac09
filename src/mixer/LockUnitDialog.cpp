#include "mixer/LockUnitDialog.h"

#include "ui_LockUnitDialog.h"

LockUnitDialog::LockUnitDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::LockUnitDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

LockUnitDialog::~LockUnitDialog() = default;
