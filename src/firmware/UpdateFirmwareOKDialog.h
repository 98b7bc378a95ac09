#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class UpdateFirmwareOKDialog;
}

// Reports that a unit's firmware update succeeded.
class UpdateFirmwareOKDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdateFirmwareOKDialog(QWidget* parent = nullptr);
    ~UpdateFirmwareOKDialog() override;

private:
    std::unique_ptr<Ui::UpdateFirmwareOKDialog> m_ui;
};
