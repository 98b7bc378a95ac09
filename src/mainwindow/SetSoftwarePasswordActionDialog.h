#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class SetSoftwarePasswordActionDialog;
}

// Asks for the new software password (empty removes the guard).
// Made with new and shown with show(); frees itself once it has closed.
class SetSoftwarePasswordActionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SetSoftwarePasswordActionDialog(QWidget* parent = nullptr);
    ~SetSoftwarePasswordActionDialog() override;

private:
    void onAccepted();

    std::unique_ptr<Ui::SetSoftwarePasswordActionDialog> m_ui;
};
