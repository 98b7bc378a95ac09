#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class UpdateFirmwareFailDialog;
}

// Reports that a unit's firmware update failed.
class UpdateFirmwareFailDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdateFirmwareFailDialog(QWidget* parent = nullptr);
    ~UpdateFirmwareFailDialog() override;

    // A second line under the failure, saying why; nothing for an empty reason.
    void setReason(const QString& reason);

private:
    std::unique_ptr<Ui::UpdateFirmwareFailDialog> m_ui;
    QString m_failedText; // the form's text
};
