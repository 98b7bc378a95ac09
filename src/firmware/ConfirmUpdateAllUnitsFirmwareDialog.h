#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class UpdateAllUnitsFirmwareDialog;
}

// Asks before the firmware of every unit is updated, showing the file's version.
class ConfirmUpdateAllUnitsFirmwareDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirmUpdateAllUnitsFirmwareDialog(QWidget* parent = nullptr);
    ~ConfirmUpdateAllUnitsFirmwareDialog() override;

    void setFileVersion(const QString& version);

private:
    std::unique_ptr<Ui::UpdateAllUnitsFirmwareDialog> m_ui;
};
