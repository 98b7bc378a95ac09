#include "groups/widgets/GroupNewDialog.h"

#include "store/RegExps.h"

#include "ui_GroupNewDialog.h"

#include <QPushButton>
#include <QRegularExpressionValidator>

GroupNewDialog::GroupNewDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::GroupNewDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window. Set before the
    // focus, since changing the flags drops it.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_ui->nameLineEdit->setValidator(new QRegularExpressionValidator(textRegExp, this));
    m_ui->nameLineEdit->setFocus();
    updateOkButton();
}

GroupNewDialog::~GroupNewDialog() = default;

QString GroupNewDialog::groupName() const
{
    return m_ui->nameLineEdit->text();
}

void GroupNewDialog::on_nameLineEdit_textChanged(const QString& text)
{
    Q_UNUSED(text)
    updateOkButton();
}

void GroupNewDialog::updateOkButton()
{
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!m_ui->nameLineEdit->text().isEmpty());
}
