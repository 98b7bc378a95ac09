#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class EnterOldSoftwarePasswordDialog;
}

// First step of changing the software password: asks for the old one.
// Made with new and shown with show(); frees itself once it has closed.
class EnterOldSoftwarePasswordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EnterOldSoftwarePasswordDialog(QWidget* parent = nullptr);
    ~EnterOldSoftwarePasswordDialog() override;

private:
    void onAccepted();

    std::unique_ptr<Ui::EnterOldSoftwarePasswordDialog> m_ui;
};
