#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ClearAllFactoryPresetsDialog;
}

// Asks before every factory preset of the unit is erased; the answer is exec()'s result.
class ClearAllFactoryPresetsDialog : public QDialog
{
public:
    explicit ClearAllFactoryPresetsDialog(QWidget* parent = nullptr);
    ~ClearAllFactoryPresetsDialog() override;

private:
    std::unique_ptr<Ui::ClearAllFactoryPresetsDialog> m_ui;
};
