#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class RestoreFilesDialog;
}

// A question with two answers: exec() gives 1 for the first button, 2 for the
// second and 0 when the dialog is closed without an answer.
class RestoreFilesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RestoreFilesDialog(QWidget* parent = nullptr);
    ~RestoreFilesDialog() override;

    void setTexts(const QString& information, const QString& first, const QString& second);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_overwriteBtn_clicked();
    void on_saveCurrentPresetButton_clicked();

private:
    std::unique_ptr<Ui::RestoreFilesDialog> ui;
};
