/*
 * Loads the generated form and sets dialog window flags with a close-button hint; the caller reads
 * the answer from exec().
 */
#include "mixer/RecallOnDeviceDialog.h"

#include "ui_RecallOnDeviceDialog.h"

RecallOnDeviceDialog::RecallOnDeviceDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::RecallOnDeviceDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

RecallOnDeviceDialog::~RecallOnDeviceDialog() = default;
