#include "mainwindow/widgets/SpecialMaxValueDoubleSpinbox.h"

SpecialMaxValueDoubleSpinbox::SpecialMaxValueDoubleSpinbox(QWidget* parent)
    : QDoubleSpinBox(parent)
{}

QString SpecialMaxValueDoubleSpinbox::textFromValue(double value) const
{
    if (value == maximum())
        return QStringLiteral("inf");
    // The box's own decimal point, so that the shown text reads back as the
    // same value; never group separators.
    QLocale numbers = locale();
    numbers.setNumberOptions(numbers.numberOptions() | QLocale::OmitGroupSeparator);
    return numbers.toString(value, 'g', 6);
}
