#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ClearAllUserPresetsDialog;
}

// Asks before every user preset of the unit is erased; the answer is exec()'s result.
class ClearAllUserPresetsDialog : public QDialog
{
public:
    explicit ClearAllUserPresetsDialog(QWidget* parent = nullptr);
    ~ClearAllUserPresetsDialog() override;

private:
    std::unique_ptr<Ui::ClearAllUserPresetsDialog> m_ui;
};
