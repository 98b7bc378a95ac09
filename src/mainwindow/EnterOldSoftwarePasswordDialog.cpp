/*
 * First step of a password change. Once the dialog is accepted, it checks the typed text as the
 * old software password. If that is right, it opens the step that sets the new password.
 */
#include "mainwindow/EnterOldSoftwarePasswordDialog.h"

#include "mainwindow/Logging.h"
#include "mainwindow/SetSoftwarePasswordActionDialog.h"
#include "mainwindow/SoftwarePassword.h"
#include "ui_EnterOldSoftwarePasswordDialog.h"

#include <QDebug>
#include <QMessageBox>

EnterOldSoftwarePasswordDialog::EnterOldSoftwarePasswordDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::EnterOldSoftwarePasswordDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_ui->passwordLineEdit->setFocus();
    connect(this, &QDialog::accepted, this, &EnterOldSoftwarePasswordDialog::onAccepted);
    // Freed once its step has run (finished follows accepted), so a message
    // box of the step never outlives its parent.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

EnterOldSoftwarePasswordDialog::~EnterOldSoftwarePasswordDialog() = default;

void EnterOldSoftwarePasswordDialog::onAccepted()
{
    qCDebug(lcUi) << "EnterOldSoftwarePasswordDialog::onAccepted()";
    if (isSoftwarePasswordCorrect(m_ui->passwordLineEdit->text())) {
        // Made without a parent, so the next step is a window of its own and lives on after this
        // dialog is deleted.
        auto* next = new SetSoftwarePasswordActionDialog();
        next->show();
        return;
    }
    // A wrong password ends the change here, because this dialog has already closed; the user
    // starts again from the menu.
    QMessageBox::warning(this, tr("Software Password"), tr("Old password was incorrect!"), QMessageBox::Ok);
}
