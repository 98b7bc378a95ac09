#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ConfirmUpgradeFirmwareDialog;
}

// Asks before the firmware of one unit is updated; exec() is non-zero on Yes.
class ConfirmUpgradeFirmwareDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirmUpgradeFirmwareDialog(QWidget* parent = nullptr);
    ~ConfirmUpgradeFirmwareDialog() override;

    // The unit name as given; both versions normalised ("2" shows as "2.0").
    void setVersions(const QString& unitName, const QString& unitVersion, const QString& fileVersion);

private:
    std::unique_ptr<Ui::ConfirmUpgradeFirmwareDialog> m_ui;
};
