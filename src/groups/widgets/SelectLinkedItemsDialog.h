#pragma once

#include "groups/widgets/LinksDialog.h"

// Edits the keys an advanced group passes on.
class SelectLinkedItemsDialog : public LinksDialog
{
    Q_OBJECT
public:
    SelectLinkedItemsDialog();
};
