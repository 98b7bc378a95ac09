#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class ReadOnlyPresetRangeDialog;
}

// Picks the read-only preset range of the unit: 0 to 100.
class ReadOnlyPresetRangeDialog : public QDialog
{
public:
    static constexpr int MaxRange = 100;

    explicit ReadOnlyPresetRangeDialog(QWidget* parent = nullptr);
    ~ReadOnlyPresetRangeDialog() override;

    // Item i shows the number i; a value outside 0..100 leaves no item current.
    void setReadOnlyPresetRange(int value);
    // The current item's number; 0 without a current item.
    int readOnlyPresetRange() const;

private:
    std::unique_ptr<Ui::ReadOnlyPresetRangeDialog> m_ui;
};
