#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DeleteGroupDialog;
}

// Confirms the deletion of a group; the answer is exec()'s result.
class DeleteGroupDialog : public QDialog
{
public:
    explicit DeleteGroupDialog(QWidget* parent = nullptr);
    ~DeleteGroupDialog() override;

private:
    std::unique_ptr<Ui::DeleteGroupDialog> m_ui;
};
