#include "mixer/ClearAllFactoryPresetsDialog.h"

#include "mixer/CancelByDefault.h"

#include "ui_ClearAllFactoryPresetsDialog.h"

ClearAllFactoryPresetsDialog::ClearAllFactoryPresetsDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::ClearAllFactoryPresetsDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Erasing presets cannot be undone: Enter must not do it.
    makeCancelTheDefault(m_ui->buttonBox);
}

ClearAllFactoryPresetsDialog::~ClearAllFactoryPresetsDialog() = default;
