/*
 * Builds the success dialog from its generated form and leaves only a close button in the title
 * bar.
 */
#include "presets/workflows/BackupPresetsSucessDialog.h"

#include "ui_BackupPresetsSucessDialog.h"

BackupPresetsSucessDialog::BackupPresetsSucessDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::BackupPresetsSucessDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

BackupPresetsSucessDialog::~BackupPresetsSucessDialog() = default;
