/*
 * Once the dialog is accepted, checks the retyped password against the one given at construction.
 * It stores the password on a match and warns otherwise.
 */
#include "mainwindow/ConfirmSoftwarePasswordDialog.h"

#include "mainwindow/Logging.h"
#include "mainwindow/SoftwarePassword.h"
#include "ui_ConfirmSoftwarePasswordDialog.h"

#include <QDebug>
#include <QMessageBox>

ConfirmSoftwarePasswordDialog::ConfirmSoftwarePasswordDialog(const QString& newPassword, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::ConfirmSoftwarePasswordDialog)
    , m_newPassword(newPassword)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_ui->passwordLineEdit->setFocus();
    connect(this, &QDialog::accepted, this, &ConfirmSoftwarePasswordDialog::onAccepted);
    // Freed once its step has run (finished follows accepted), so a message
    // box of the step never outlives its parent.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

ConfirmSoftwarePasswordDialog::~ConfirmSoftwarePasswordDialog() = default;

void ConfirmSoftwarePasswordDialog::onAccepted()
{
    qCDebug(lcUi) << "ConfirmSoftwarePasswordDialog::onAccepted()";
    // Compared exactly, with case.
    if (m_ui->passwordLineEdit->text() == m_newPassword) {
        storeSoftwarePassword(m_newPassword);
        return;
    }
    // The dialog has already closed, so a mismatch ends the change: nothing is stored and no retry
    // is offered.
    QMessageBox::warning(this, tr("Software Password"), tr("Password not match!"), QMessageBox::Ok);
}
