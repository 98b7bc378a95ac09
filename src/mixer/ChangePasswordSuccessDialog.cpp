/*
 * Builds the accepted-password notice from its form; the window flags leave a close button as the
 * only title-bar button.
 */
#include "mixer/ChangePasswordSuccessDialog.h"

#include "ui_ChangePasswordSucessDialog.h"

ChangePasswordSuccessDialog::ChangePasswordSuccessDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::ChangePasswordSucessDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

ChangePasswordSuccessDialog::~ChangePasswordSuccessDialog() = default;
