#include "groups/widgets/PowerOffDialog.h"

#include "ui_PowerOffDialog.h"

PowerOffDialog::PowerOffDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::PowerOffDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

PowerOffDialog::~PowerOffDialog() = default;
