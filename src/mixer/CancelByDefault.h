#pragma once

class QDialogButtonBox;

// For a question whose Ok destroys something: Cancel becomes the default button and
// takes the focus, and Ok is never made the default by the focus, so Enter does nothing
// harmful. Ok still answers when clicked.
void makeCancelTheDefault(QDialogButtonBox* buttonBox);
