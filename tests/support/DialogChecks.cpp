/*
 * Helpers for dialog tests. They render a widget's direct children as comparable text lines, and
 * fill data rows for the four usual ways of closing a dialog.
 */
#include "DialogChecks.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace zortest {

QString geometryText(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QStringList childWidgetLayout(const QWidget& parent, LabelTexts labelTexts)
{
    QStringList lines;
    // children() holds only direct children, in creation order. Non-widget objects such as layouts
    // are skipped.
    for (QObject* object : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        QString line = widget->objectName() + QLatin1Char('|') + geometryText(widget);
        if (labelTexts == LabelTexts::Appended) {
            const auto* label = qobject_cast<QLabel*>(widget);
            // For example, a label gives "title|10,20,100,30|Gain" and a button gives
            // "okButton|0,0,80,24|" ending in an empty field.
            line += QLatin1Char('|') + (label ? label->text() : QString());
        }
        lines << line;
    }
    return lines;
}

void addClosingRows()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // Results are stored as int, the QDialog::DialogCode values that exec returns.
    QTest::newRow("Ok") << QStringLiteral("Ok") << int(QDialog::Accepted);
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << int(QDialog::Rejected);
    QTest::newRow("Escape") << QStringLiteral("Escape") << int(QDialog::Rejected);
    QTest::newRow("close button") << QStringLiteral("Close") << int(QDialog::Rejected);
}

} // namespace zortest
