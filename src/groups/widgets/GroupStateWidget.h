#pragma once

#include "groups/widgets/BaseGroupStateWidget.h"

class GroupManager;

// The header strip of a user group: adds the setup button, which configures the group,
// and the delete button.
class GroupStateWidget : public BaseGroupStateWidget
{
    Q_OBJECT
public:
    explicit GroupStateWidget(QWidget* parent = nullptr);

    // Where the configuration dialog learns the other groups' names (not owned).
    void setGroupManager(GroupManager* groupManager) { m_groupManager = groupManager; }

signals:
    // The configuration dialog was accepted and the group took its record.
    void groupConfigured();
    // The delete button was clicked.
    void deleteGroup();

private:
    void onSetupButtonClicked();
    // The names of every user group but this one.
    QStringList otherGroupNames() const;

    GroupManager* m_groupManager = nullptr;
};
