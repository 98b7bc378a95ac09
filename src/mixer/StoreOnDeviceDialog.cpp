/*
 * Loads the generated form and sets dialog window flags with a close-button hint; exec() returns
 * the answer.
 */
#include "mixer/StoreOnDeviceDialog.h"

#include "ui_StoreOnDeviceDialog.h"

StoreOnDeviceDialog::StoreOnDeviceDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::StoreOnDeviceDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

StoreOnDeviceDialog::~StoreOnDeviceDialog() = default;
