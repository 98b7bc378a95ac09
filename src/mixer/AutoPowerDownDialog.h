#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AutoPowerDownDialog;
}

// Offers the unit's auto power down delay in minutes, 0 (off) to 60.
class AutoPowerDownDialog : public QDialog
{
public:
    explicit AutoPowerDownDialog(QWidget* parent = nullptr);
    ~AutoPowerDownDialog() override;

    // Values outside 0..60 are clamped by the spin box.
    void setValue(int minutes);
    int value() const;

private:
    std::unique_ptr<Ui::AutoPowerDownDialog> m_ui;
};
