/*
 * Builds a user group's panel around a configurable header. When the header reports a finished
 * configuration, the panel redraws and the group file is written through the shared group manager.
 * A delete click is passed straight on as the panel's own signal.
 */
#include "groups/widgets/GroupWidget.h"

#include "groups/model/GroupManager.h"
#include "groups/widgets/GroupStateWidget.h"
#include "groups/widgets/Logging.h"

#include <QDebug>

GroupWidget::GroupWidget(Group* group, GroupManager* groupManager, QWidget* parent)
    : BaseGroupWidget(parent)
    , m_groupManager(groupManager)
{
    auto* header = new GroupStateWidget;
    header->setGroupManager(groupManager);
    setStateWidget(header);
    setGroup(group);
    connect(header, &GroupStateWidget::groupConfigured, this, &GroupWidget::onGroupConfigured);
    connect(header, &GroupStateWidget::deleteGroup, this, &GroupWidget::deleteGroup);
    collapse();
}

void GroupWidget::onGroupConfigured()
{
    qCDebug(lcGroupWidgets) << "GroupWidget::onGroupConfigured()";
    refresh();
    if (m_groupManager)
        m_groupManager->saveGroupFile();
    else
        qCDebug(lcGroupWidgets)
            << "GroupWidget::onGroupConfigured(): no group manager, group file not written";
}
