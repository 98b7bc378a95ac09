/*
 * Declares the password prompt; the generated form class is only forward declared and is owned
 * through a unique_ptr, so users of this header never include the generated header.
 */
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class EnterAppPasswordDialog;
}
class QLineEdit;

// The start-up prompt for the software password.
class EnterAppPasswordDialog : public QDialog
{
public:
    explicit EnterAppPasswordDialog(QWidget* parent = nullptr);
    ~EnterAppPasswordDialog() override;

    QString password() const;
    QLineEdit* passwordLineEdit() const;

private:
    // Because this type is incomplete in the header, the destructor has to be defined out of line.
    std::unique_ptr<Ui::EnterAppPasswordDialog> m_ui;
};
