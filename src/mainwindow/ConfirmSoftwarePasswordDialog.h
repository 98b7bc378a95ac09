#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ConfirmSoftwarePasswordDialog;
}

// Asks for the new software password again and stores it when both match.
// Made with new and shown with show(); frees itself once it has closed.
class ConfirmSoftwarePasswordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirmSoftwarePasswordDialog(const QString& newPassword, QWidget* parent = nullptr);
    ~ConfirmSoftwarePasswordDialog() override;

private:
    void onAccepted();

    std::unique_ptr<Ui::ConfirmSoftwarePasswordDialog> m_ui;
    QString m_newPassword;
};
