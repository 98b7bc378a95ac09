/*
 * Edits and reads form widgets that are found by object name under a root widget, for table-driven
 * tests. Each edit string is split at its first '=' into a name and a value. named() looks the
 * widget up and warns when it is absent, and the widget's type then picks the setter. widgetState
 * formats the current state back as "name=shown", and widgetStates does this for the names taken
 * from a list of expected lines, so the two lists compare directly.
 */
#include "FormProbe.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>

namespace zortest {

namespace {

QWidget* named(QWidget* root, const QString& name)
{
    auto* widget = root->findChild<QWidget*>(name);
    if (!widget)
        qWarning() << "no widget" << name;
    return widget;
}

} // namespace

void applyEdit(QWidget* root, const QString& edit)
{
    // Only the text before the first '=' is the name; section 1 with no end keeps everything after
    // it, so "gain=1=2" yields the value "1=2".
    const QString name = edit.section(QLatin1Char('='), 0, 0);
    const QString value = edit.section(QLatin1Char('='), 1);
    // A missing widget gives null, every qobject_cast below then fails, and the edit ends in the
    // "cannot edit" warning.
    QWidget* widget = named(root, name);
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
        slider->setValue(value.toInt());
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        spin->setValue(value.toInt());
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget))
        spin->setValue(value.toDouble());
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(value.toInt());
    else
        qWarning() << "cannot edit" << edit;
}

void applyEdits(QWidget* root, const QStringList& edits)
{
    for (const QString& edit : edits)
        applyEdit(root, edit);
}

QString widgetState(QWidget* root, const QString& name)
{
    QWidget* widget = named(root, name);
    QString shown;
    // A widget of no listed type, or a missing one, leaves shown empty, which yields "name=".
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
        shown = QString::number(slider->value());
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        shown = spin->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        shown = QString::number(combo->currentIndex());
    return name + QLatin1Char('=') + shown;
}

QStringList widgetStates(QWidget* root, const QStringList& expected)
{
    QStringList states;
    for (const QString& line : expected)
        states << widgetState(root, line.section(QLatin1Char('='), 0, 0));
    return states;
}

} // namespace zortest
