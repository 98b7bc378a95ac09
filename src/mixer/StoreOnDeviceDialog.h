#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class StoreOnDeviceDialog;
}

// Asks before the current settings are stored in a preset location of the unit; the answer is exec()'s
// result.
class StoreOnDeviceDialog : public QDialog
{
public:
    explicit StoreOnDeviceDialog(QWidget* parent = nullptr);
    ~StoreOnDeviceDialog() override;

private:
    std::unique_ptr<Ui::StoreOnDeviceDialog> m_ui;
};
