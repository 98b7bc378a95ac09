#pragma once

#include <QSpinBox>

// Shows "OFF" instead of its maximum (a filter that is switched off).
class SpecialMaxValueSpinbox : public QSpinBox
{
    Q_OBJECT
public:
    explicit SpecialMaxValueSpinbox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
};
