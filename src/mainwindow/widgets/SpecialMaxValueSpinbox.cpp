/*
 * Only the shown text changes; stepping and limits stay as in QSpinBox.
 */
#include "mainwindow/widgets/SpecialMaxValueSpinbox.h"

SpecialMaxValueSpinbox::SpecialMaxValueSpinbox(QWidget* parent)
    : QSpinBox(parent)
{}

QString SpecialMaxValueSpinbox::textFromValue(int value) const
{
    if (value == maximum())
        return QStringLiteral("OFF");
    // Plain base-10 digits with no locale grouping, for example 1200.
    return QString::number(value, 10);
}
