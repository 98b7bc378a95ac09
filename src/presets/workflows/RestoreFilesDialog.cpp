/*
 * A modal question with two buttons, built from a designer form. The first button ends exec with 1
 * and the second with 2; setTexts fills in the question and both labels.
 */
#include "presets/workflows/RestoreFilesDialog.h"

#include "presets/workflows/Logging.h"

#include "ui_RestoreFilesDialog.h"

#include <QCloseEvent>

RestoreFilesDialog::RestoreFilesDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::RestoreFilesDialog)
{
    ui->setupUi(this);
    // The window flags ask for a dialog with just a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

RestoreFilesDialog::~RestoreFilesDialog() = default;

void RestoreFilesDialog::setTexts(const QString& information, const QString& first, const QString& second)
{
    ui->inforLabel->setText(information);
    ui->overwriteBtn->setText(first);
    ui->saveCurrentPresetButton->setText(second);
}

void RestoreFilesDialog::closeEvent(QCloseEvent* event)
{
    qCDebug(lcWorkflows) << "QCloseEvent";
    event->accept();
    QDialog::closeEvent(event);
}

void RestoreFilesDialog::on_overwriteBtn_clicked()
{
    done(1);
}

void RestoreFilesDialog::on_saveCurrentPresetButton_clicked()
{
    done(2);
}
