#pragma once

#include "groups/LinksDialog.h"

// Edits the keys an advanced group passes on.
class SelectLinkedItemsDialog : public LinksDialog
{
    Q_OBJECT
public:
    SelectLinkedItemsDialog();
};
