#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class EnterPasswordDialog;
}

// Asks for the password that opens a user mode of the unit.
class EnterPasswordDialog : public QDialog
{
public:
    explicit EnterPasswordDialog(QWidget* parent = nullptr);
    ~EnterPasswordDialog() override;

    QString password() const;

private:
    std::unique_ptr<Ui::EnterPasswordDialog> m_ui;
};
