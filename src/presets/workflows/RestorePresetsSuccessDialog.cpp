/*
 * Builds the restore-finished dialog from its generated form and limits its title bar to a close
 * button.
 */
#include "presets/workflows/RestorePresetsSuccessDialog.h"

#include "ui_RestorePresetsSuccessDialog.h"

RestorePresetsSuccessDialog::RestorePresetsSuccessDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::restorePresetsSucessDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

RestorePresetsSuccessDialog::~RestorePresetsSuccessDialog() = default;
