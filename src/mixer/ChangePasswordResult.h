#pragma once

class QDialog;

// Shows, modeless and without parent, the outcome of a mode-password change the unit
// reported: ChangePasswordFailDialog for a status other than 0, else
// ChangePasswordSuccessDialog. The dialog frees itself once closed; the pointer is
// for tests.
QDialog* showChangePasswordResult(int status);
