#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class RecallOnDeviceDialog;
}

// Asks before a preset location of the unit is recalled; the answer is exec()'s result.
class RecallOnDeviceDialog : public QDialog
{
public:
    explicit RecallOnDeviceDialog(QWidget* parent = nullptr);
    ~RecallOnDeviceDialog() override;

private:
    std::unique_ptr<Ui::RecallOnDeviceDialog> m_ui;
};
