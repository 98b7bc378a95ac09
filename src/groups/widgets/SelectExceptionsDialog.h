#pragma once

#include "groups/widgets/LinksDialog.h"

// Edits the keys a carbon-copy group does not pass on.
class SelectExceptionsDialog : public LinksDialog
{
    Q_OBJECT
public:
    SelectExceptionsDialog();
};
