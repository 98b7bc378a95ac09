#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class PresetPowerOnDialog;
}
class SubjectStore;

// Chooses the preset a unit recalls when it powers on: "Last Setting" (255)
// or one of the 100 preset locations (0..99), listed as "n: name".
class PresetPowerOnDialog : public QDialog
{
public:
    static constexpr int LastSetting = 255;

    // The names are read once from the store's "Preset<n>Name" values (the
    // unit shown in the mixer window); without a store every name is "Empty".
    explicit PresetPowerOnDialog(const SubjectStore* store, QWidget* parent = nullptr);
    ~PresetPowerOnDialog() override;

    // 255 selects "Last Setting", any other value the item of that location.
    void setValue(int value);
    // 255 for "Last Setting", otherwise the 0-based preset location.
    int value() const;

private:
    std::unique_ptr<Ui::PresetPowerOnDialog> m_ui;
};
