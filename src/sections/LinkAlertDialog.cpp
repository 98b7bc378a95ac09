/*
 * Builds the link warning dialog from its form and sets its message for the inputs or the outputs.
 */
#include "sections/LinkAlertDialog.h"

#include "ui_LinkAlertDialog.h"

LinkAlertDialog::LinkAlertDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::LinkAlertDialog)
{
    m_ui->setupUi(this);
    // A title bar with a close button only.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

LinkAlertDialog::~LinkAlertDialog() = default;

// Any direction other than 0 picks the output wording, and the leading space of each ending joins
// it to the fixed warning prefix.
void LinkAlertDialog::setDirection(int direction)
{
    const QString channels = direction == 0 ? QStringLiteral(" input1 to channel input2. Continue?")
                                            : QStringLiteral(" Output1 to channel Output2. Continue?");
    m_ui->linkContent->setText(
        QStringLiteral("Warning! Setting channel links will copy the settings of channel") + channels);
}
