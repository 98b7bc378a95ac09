/*
 * Holds an edited copy of a GroupData record. Every slot changes the copy and then calls refresh,
 * which rewrites all controls from the copy with their signals blocked, so the rewrite does not
 * run the slots again. The exception, link and member dialogs replace their part of the copy only
 * when they are accepted. accept checks the name against the other groups before the dialog can
 * close.
 */
#include "groups/widgets/ConfigureGroupDialog.h"

#include "groups/widgets/Logging.h"
#include "groups/widgets/SelectExceptionsDialog.h"
#include "groups/widgets/SelectGroupMembersDialog.h"
#include "groups/widgets/SelectLinkedItemsDialog.h"

#include "ui_ConfigureGroupDialog.h"

#include <QDebug>
#include <QMessageBox>

#include <vector>

ConfigureGroupDialog::ConfigureGroupDialog(const GroupData& data, const QStringList& otherGroupNames,
                                           QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::ConfigureGroupDialog)
    , m_data(data)
    , m_otherGroupNames(otherGroupNames)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Fills the controls from the copy the caller passed in.
    refresh();
}

ConfigureGroupDialog::~ConfigureGroupDialog() = default;

void ConfigureGroupDialog::refresh()
{
    Ui::ConfigureGroupDialog& ui = *m_ui;
    // These are the controls whose signals lead to slots that write into the copy. The status
    // label has no slot, so it is not listed.
    const std::vector<QObject*> silenced{ui.disableButton,        ui.nameLineEdit,       ui.carbonCopyButton,
                                         ui.advancedConfigButton, ui.exceptionsButton,   ui.setupLinksButton,
                                         ui.selectMembersButton,  ui.descriptionTextEdit};
    // blockSignals returns the earlier state; the loop at the end restores each control to it, in
    // the same order.
    std::vector<bool> wasBlocked;
    for (QObject* object : silenced)
        wasBlocked.push_back(object->blockSignals(true));

    const bool enabled = m_data.enabled;
    const bool carbonCopy = m_data.carbonCopy;
    // The disable button is checked while the group is disabled.
    ui.disableButton->setChecked(!enabled);
    ui.disableButton->setText(enabled ? tr("Disable") : tr("Enable"));
    ui.statusLabel->setText(enabled ? tr("Enabled") : tr("Disabled"));
    // Only a changed text is set, so the cursor stays where the user types.
    if (ui.nameLineEdit->text() != m_data.name)
        ui.nameLineEdit->setText(m_data.name);
    ui.nameLineEdit->setEnabled(enabled);
    ui.carbonCopyButton->setChecked(carbonCopy);
    ui.carbonCopyButton->setEnabled(enabled);
    // Both need the group to be enabled. Exceptions are available only in carbon-copy mode and
    // links only in advanced mode. For example, enabled with carbonCopy false turns links on and
    // exceptions off.
    ui.exceptionsButton->setEnabled(enabled && carbonCopy);
    // The advanced button is always checked opposite to the carbon-copy button, so the two act as
    // one choice.
    ui.advancedConfigButton->setChecked(!carbonCopy);
    ui.advancedConfigButton->setEnabled(enabled);
    ui.setupLinksButton->setEnabled(enabled && !carbonCopy);
    ui.selectMembersButton->setEnabled(enabled);
    ui.descriptionTextEdit->setEnabled(enabled);
    // A null and an empty description count as the same.
    if (ui.descriptionTextEdit->toPlainText() != m_data.description)
        ui.descriptionTextEdit->setPlainText(m_data.description);

    for (size_t i = 0; i < silenced.size(); ++i)
        silenced[i]->blockSignals(wasBlocked[i]);
}

QString ConfigureGroupDialog::nameProblem() const
{
    // An empty name is refused before the duplicate check.
    if (m_data.name.isEmpty())
        return tr("The group name must not be empty. Please enter a group name!");
    for (const QString& other : m_otherGroupNames) {
        // The comparison ignores case, so "Studio" is refused when "studio" exists.
        if (other.compare(m_data.name, Qt::CaseInsensitive) == 0)
            return tr("This name is already in use. Please choose another group name!");
    }
    // An empty result means the name can be taken.
    return QString();
}

void ConfigureGroupDialog::accept()
{
    const QString problem = nameProblem();
    // The dialog stays open and keeps the edited copy, so the user can correct the name.
    if (!problem.isEmpty()) {
        qCDebug(lcGroupWidgets) << "ConfigureGroupDialog::accept(): name refused:" << m_data.name;
        QMessageBox::warning(this, tr("Warning"), problem);
        return;
    }
    QDialog::accept();
}

void ConfigureGroupDialog::on_disableButton_clicked(bool checked)
{
    // A checked button means disabled, so the flag is its inverse.
    m_data.enabled = !checked;
    refresh();
}

void ConfigureGroupDialog::on_carbonCopyButton_clicked()
{
    // Sets carbon-copy mode again even if it is already on; refresh then rechecks the pair.
    m_data.carbonCopy = true;
    refresh();
}

void ConfigureGroupDialog::on_advancedConfigButton_clicked()
{
    m_data.carbonCopy = false;
    refresh();
}

void ConfigureGroupDialog::on_exceptionsButton_clicked()
{
    SelectExceptionsDialog dialog;
    // The key list is handed over whole and replaced whole only on OK; Cancel keeps the earlier
    // list.
    dialog.setKeys(m_data.m_exceptionSubjectLinkMap);
    if (dialog.exec() == QDialog::Accepted)
        m_data.m_exceptionSubjectLinkMap = dialog.keys();
}

void ConfigureGroupDialog::on_setupLinksButton_clicked()
{
    SelectLinkedItemsDialog dialog;
    dialog.setKeys(m_data.m_activeSubjectLinkMap);
    if (dialog.exec() == QDialog::Accepted)
        m_data.m_activeSubjectLinkMap = dialog.keys();
}

void ConfigureGroupDialog::on_selectMembersButton_clicked()
{
    // The member dialog starts from the members in the copy, not from the group itself.
    SelectGroupMembersDialog dialog(m_data.deviceInfos);
    if (dialog.exec() == QDialog::Accepted)
        m_data.deviceInfos = dialog.members();
}

void ConfigureGroupDialog::on_nameLineEdit_textChanged(const QString& arg1)
{
    // Runs on every keystroke. refresh then sees an equal text and leaves the edit alone.
    m_data.name = arg1;
    refresh();
}

void ConfigureGroupDialog::on_descriptionTextEdit_textChanged()
{
    // The text is read back from the edit. refresh then finds it equal and does not reset it,
    // which would move the cursor.
    m_data.description = m_ui->descriptionTextEdit->toPlainText();
    refresh();
}
