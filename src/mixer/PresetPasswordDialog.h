#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class PresetDeveloperPasswordDialog;
}

// Takes a preset password (admin or developer); an empty one clears it.
class PresetPasswordDialog : public QDialog
{
public:
    explicit PresetPasswordDialog(QWidget* parent = nullptr);
    ~PresetPasswordDialog() override;

    // The prompt above the field and the field's masked text.
    void setPrompt(const QString& label, const QString& password);
    QString password() const;

private:
    std::unique_ptr<Ui::PresetDeveloperPasswordDialog> m_ui;
};
