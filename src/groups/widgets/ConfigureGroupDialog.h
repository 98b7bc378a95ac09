#pragma once

#include "groups/model/GroupData.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class ConfigureGroupDialog;
}

// Edits a copy of one group's record: name, enabled state, link mode, description,
// members and the two key lists. The caller applies the copy after an accepted dialog;
// Cancel discards everything, also what the member and link dialogs returned.
//
// Group names stay unique ignoring case: OK with an empty name, or with the name of
// another group, shows a warning and leaves the dialog open.
class ConfigureGroupDialog : public QDialog
{
    Q_OBJECT
public:
    // otherGroupNames: the names of every other user group.
    ConfigureGroupDialog(const GroupData& data, const QStringList& otherGroupNames,
                         QWidget* parent = nullptr);
    ~ConfigureGroupDialog() override;

    // The edited copy; read after an accepted dialog.
    GroupData groupData() const { return m_data; }

    // Every control from the copy.
    void refresh();

public slots:
    void accept() override;

private slots:
    // Connected by name by the form.
    void on_disableButton_clicked(bool checked);
    void on_carbonCopyButton_clicked();
    void on_advancedConfigButton_clicked();
    void on_exceptionsButton_clicked();
    void on_setupLinksButton_clicked();
    void on_selectMembersButton_clicked();
    void on_nameLineEdit_textChanged(const QString& arg1);
    void on_descriptionTextEdit_textChanged();

private:
    // Why the name cannot be taken, or an empty text when it can.
    QString nameProblem() const;

    std::unique_ptr<Ui::ConfigureGroupDialog> m_ui;
    GroupData m_data;
    QStringList m_otherGroupNames;
};
