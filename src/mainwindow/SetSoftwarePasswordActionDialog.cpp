#include "mainwindow/SetSoftwarePasswordActionDialog.h"

#include "mainwindow/ConfirmSoftwarePasswordDialog.h"
#include "mainwindow/Logging.h"
#include "ui_SetSoftwarePasswordActionDialog.h"

#include <QDebug>

SetSoftwarePasswordActionDialog::SetSoftwarePasswordActionDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::SetSoftwarePasswordActionDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_ui->passwordLineEdit->setFocus();
    connect(this, &QDialog::accepted, this, &SetSoftwarePasswordActionDialog::onAccepted);
    // Freed once its step has run (finished follows accepted), so a message
    // box of the step never outlives its parent.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

SetSoftwarePasswordActionDialog::~SetSoftwarePasswordActionDialog() = default;

void SetSoftwarePasswordActionDialog::onAccepted()
{
    qCDebug(lcUi) << "SetSoftwarePasswordActionDialog::onAccepted()";
    auto* next = new ConfirmSoftwarePasswordDialog(m_ui->passwordLineEdit->text());
    next->show();
}
