#include "mixer/ChangePasswordResult.h"

#include "mixer/ChangePasswordFailDialog.h"
#include "mixer/ChangePasswordSuccessDialog.h"

QDialog* showChangePasswordResult(int status)
{
    QDialog* dialog = status != 0 ? static_cast<QDialog*>(new ChangePasswordFailDialog)
                                  : static_cast<QDialog*>(new ChangePasswordSuccessDialog);
    // Ok and the close button only hide a dialog; free it then.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->show();
    return dialog;
}
