#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class LockUnitDialog;
}

// Asks before the unit is locked; the answer is exec()'s result.
class LockUnitDialog : public QDialog
{
public:
    explicit LockUnitDialog(QWidget* parent = nullptr);
    ~LockUnitDialog() override;

private:
    std::unique_ptr<Ui::LockUnitDialog> m_ui;
};
