#include "groups/widgets/SelectExceptionsDialog.h"

SelectExceptionsDialog::SelectExceptionsDialog()
    : LinksDialog(nullptr)
{
    // Title and caption stay the form's.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}
