/*
 * Turns the shared links form into the linked-items editor by replacing its title and list
 * caption; only a close button stays.
 */
#include "groups/widgets/SelectLinkedItemsDialog.h"

#include "ui_LinksDialog.h"

SelectLinkedItemsDialog::SelectLinkedItemsDialog()
    : LinksDialog(nullptr)
{
    setWindowTitle(QCoreApplication::translate("LinksDialog", "Select Linked Items"));
    m_ui->label->setText(QCoreApplication::translate("LinksDialog", "Active Links"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}
