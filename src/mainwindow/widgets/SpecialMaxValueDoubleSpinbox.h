#pragma once

#include <QDoubleSpinBox>

// Shows "inf" instead of its maximum (an unlimited ratio); other values in
// general format without trailing zeros.
class SpecialMaxValueDoubleSpinbox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit SpecialMaxValueDoubleSpinbox(QWidget* parent = nullptr);

protected:
    QString textFromValue(double value) const override;
};
