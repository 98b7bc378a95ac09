#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class GroupNewDialog;
}

// Asks for the name of a new group. OK is enabled only while the name is not
// empty; the edit takes only the characters of the shared text pattern.
class GroupNewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GroupNewDialog(QWidget* parent = nullptr);
    ~GroupNewDialog() override;

    // The typed name; read after an accepted dialog.
    QString groupName() const;

private slots:
    // Connected by name by the form.
    void on_nameLineEdit_textChanged(const QString& text);

private:
    void updateOkButton();

    std::unique_ptr<Ui::GroupNewDialog> m_ui;
};
