#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class BackupPresetsSucessDialog;
}

// Tells the user that a backup has been written.
class BackupPresetsSucessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BackupPresetsSucessDialog(QWidget* parent = nullptr);
    ~BackupPresetsSucessDialog() override;

private:
    std::unique_ptr<Ui::BackupPresetsSucessDialog> ui;
};
