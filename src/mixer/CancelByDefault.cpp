/*
 * Makes Cancel the only default button of the box: every other push button loses default and
 * auto-default, then Cancel gains both and takes the focus. A null box, or one without Cancel, is
 * left unchanged.
 */
#include "mixer/CancelByDefault.h"

#include <QDialogButtonBox>
#include <QPushButton>

void makeCancelTheDefault(QDialogButtonBox* buttonBox)
{
    QPushButton* cancel = buttonBox ? buttonBox->button(QDialogButtonBox::Cancel) : nullptr;
    if (!cancel)
        return;
    const QList<QAbstractButton*> buttons = buttonBox->buttons();
    for (QAbstractButton* button : buttons) {
        if (auto* push = qobject_cast<QPushButton*>(button); push && push != cancel) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    cancel->setAutoDefault(true);
    cancel->setDefault(true);
    cancel->setFocus(Qt::OtherFocusReason);
}
