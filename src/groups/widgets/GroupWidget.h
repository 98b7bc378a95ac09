#pragma once

#include "groups/widgets/BaseGroupWidget.h"

class GroupManager;

// The panel of one user group, collapsed at first. A configured group shows its new
// record at once and the group file is written.
class GroupWidget : public BaseGroupWidget
{
    Q_OBJECT
public:
    // The group manager (not owned) names the other groups for the configuration dialog
    // and writes the group file; null writes nothing.
    GroupWidget(Group* group, GroupManager* groupManager, QWidget* parent = nullptr);

signals:
    // The user asked to delete the group.
    void deleteGroup();

public slots:
    void onGroupConfigured();

private:
    GroupManager* m_groupManager = nullptr;
};
