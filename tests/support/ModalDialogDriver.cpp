#include "ModalDialogDriver.h"

#include <QDialog>
#include <QHash>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace zortest {

int execDriven(QDialog& dialog, const std::function<void(QDialog&)>& action)
{
    QTimer::singleShot(0, &dialog, [&dialog, action] { action(dialog); });
    QTimer::singleShot(5000, &dialog, [&dialog] {
        if (dialog.isVisible()) {
            qWarning("dialog %s left open by its test; rejecting it", qPrintable(dialog.objectName()));
            dialog.reject();
        }
    });
    return dialog.exec();
}

bool clickStandardButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* button = box ? box->button(which) : nullptr;
    if (!button || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

std::function<void(QDialog&)> closingAction(const QString& name)
{
    static const QHash<QString, QDialogButtonBox::StandardButton> buttons{
        {QStringLiteral("Ok"), QDialogButtonBox::Ok},
        {QStringLiteral("Cancel"), QDialogButtonBox::Cancel},
        {QStringLiteral("Yes"), QDialogButtonBox::Yes},
        {QStringLiteral("No"), QDialogButtonBox::No},
    };
    if (buttons.contains(name)) {
        const QDialogButtonBox::StandardButton which = buttons.value(name);
        return [which](QDialog& dialog) { clickStandardButton(dialog, which); };
    }
    if (name == QLatin1String("Escape"))
        return [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
    if (name == QLatin1String("Close"))
        return [](QDialog& dialog) { dialog.close(); };
    qFatal("unknown closing action %s", qPrintable(name));
    return {};
}

bool hasCloseButtonOnly(const QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowFlags unwanted = Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowMaximizeButtonHint | Qt::WindowShadeButtonHint |
                                     Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint;
    return window.windowType() == Qt::Dialog && (flags & Qt::WindowCloseButtonHint) && !(flags & unwanted);
}

} // namespace zortest
