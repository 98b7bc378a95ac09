#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class restorePresetsSucessDialog;
}

// Tells the user that a restore has finished.
class RestorePresetsSuccessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RestorePresetsSuccessDialog(QWidget* parent = nullptr);
    ~RestorePresetsSuccessDialog() override;

private:
    std::unique_ptr<Ui::restorePresetsSucessDialog> ui;
};
