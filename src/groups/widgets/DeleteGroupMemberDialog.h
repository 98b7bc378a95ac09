#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DeleteGroupMemberDialog;
}

// Confirms the deletion of a group that still has members; the answer is
// exec()'s result.
class DeleteGroupMemberDialog : public QDialog
{
public:
    explicit DeleteGroupMemberDialog(QWidget* parent = nullptr);
    ~DeleteGroupMemberDialog() override;

private:
    std::unique_ptr<Ui::DeleteGroupMemberDialog> m_ui;
};
