#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class UserModeDialog;
}

// Asks whether to enter the user mode that a password opened.
class UserModeDialog : public QDialog
{
public:
    explicit UserModeDialog(QWidget* parent = nullptr);
    ~UserModeDialog() override;

    // Keeps the mode; the title becomes its name ("User Mode", "Admin Mode",
    // "Developer Mode", empty for another value) and the question asks for it.
    void setUserMode(int mode);
    int userMode() const { return m_userMode; }

private:
    std::unique_ptr<Ui::UserModeDialog> m_ui;
    int m_userMode = 0;
};
