#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class ChangePasswordSucessDialog;
}

// Tells that the unit took a new mode password. Shown modeless.
class ChangePasswordSuccessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChangePasswordSuccessDialog(QWidget* parent = nullptr);
    ~ChangePasswordSuccessDialog() override;

private:
    std::unique_ptr<Ui::ChangePasswordSucessDialog> m_ui;
};
