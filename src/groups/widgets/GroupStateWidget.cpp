/*
 * Extends the header strip with a setup button and a delete button. Setup collects the names of
 * the other groups for the uniqueness check and opens ConfigureGroupDialog. An accepted dialog
 * writes the edited copy back into the group, emits groupConfigured and refreshes the header.
 * Clicks on the delete button go to deleteGroup.
 */
#include "groups/widgets/GroupStateWidget.h"

#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "groups/widgets/ConfigureGroupDialog.h"

#include <QIcon>
#include <QPushButton>

GroupStateWidget::GroupStateWidget(QWidget* parent)
    : BaseGroupStateWidget(parent)
{
    // Sits between the mute button (650) and the drop-down button (830).
    QPushButton* setupButton = addButton("setupButton", 720, 10);
    QIcon setupIcon;
    setupIcon.addFile(QStringLiteral(":/images/setupButtonOff.png"), QSize(), QIcon::Normal, QIcon::Off);
    setupIcon.addFile(QStringLiteral(":/images/setupButtonOn.png"), QSize(), QIcon::Normal, QIcon::On);
    setupButton->setIcon(setupIcon);

    // Placed at the left edge, before the name label at x 70.
    QPushButton* deleteButton = addButton("deleteButton", 10, 10);
    deleteButton->setCheckable(true);
    QIcon deleteIcon;
    deleteIcon.addFile(QStringLiteral(":/images/deleteGroupButtonOff.png"), QSize(), QIcon::Normal,
                       QIcon::Off);
    deleteButton->setIcon(deleteIcon);

    connect(setupButton, &QPushButton::clicked, this, &GroupStateWidget::onSetupButtonClicked);
    connect(deleteButton, &QPushButton::clicked, this, &GroupStateWidget::deleteGroup);
}

QStringList GroupStateWidget::otherGroupNames() const
{
    QStringList names;
    // Without a manager no names are compared, so only the empty-name rule applies.
    if (!m_groupManager)
        return names;
    const QList<Group*> groups = m_groupManager->groups();
    for (const Group* group : groups) {
        // The group itself is skipped by pointer, so keeping its current name passes the check.
        if (group != m_group)
            names << group->data().name;
    }
    return names;
}

void GroupStateWidget::onSetupButtonClicked()
{
    if (!m_group)
        return;
    ConfigureGroupDialog dialog(m_group->data(), otherGroupNames());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The group changes only after OK. The signal goes out before the header refreshes from the
    // new data.
    m_group->setData(dialog.groupData());
    emit groupConfigured();
    refresh();
}
