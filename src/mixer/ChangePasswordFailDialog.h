#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class ChangePassworFailDialog;
}

// Tells that the unit refused a new mode password. Shown modeless.
class ChangePasswordFailDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChangePasswordFailDialog(QWidget* parent = nullptr);
    ~ChangePasswordFailDialog() override;

private:
    std::unique_ptr<Ui::ChangePassworFailDialog> m_ui;
};
