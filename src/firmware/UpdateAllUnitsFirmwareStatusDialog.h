#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class UpdateAllUnitsFirmwateStatusDialog;
}

// Shows which unit of an all-units firmware update is being updated, then the totals.
class UpdateAllUnitsFirmwareStatusDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdateAllUnitsFirmwareStatusDialog(QWidget* parent = nullptr);
    ~UpdateAllUnitsFirmwareStatusDialog() override;

    void setStatusText(const QString& text);
    QString statusText() const;

private:
    std::unique_ptr<Ui::UpdateAllUnitsFirmwateStatusDialog> m_ui;
};
