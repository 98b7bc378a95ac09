#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class PowerOffDialog;
}

// Asks before the unit (or a group of units) is powered off; the answer is exec()'s result.
class PowerOffDialog : public QDialog
{
public:
    explicit PowerOffDialog(QWidget* parent = nullptr);
    ~PowerOffDialog() override;

private:
    std::unique_ptr<Ui::PowerOffDialog> m_ui;
};
