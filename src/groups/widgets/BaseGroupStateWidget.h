#pragma once

#include <QWidget>

class Group;
class QLabel;
class QPushButton;

// The header strip of a group's panel: the group's name, caption and counts, and the
// buttons that mute, power and open the group. Mute and power act on every unit of
// the group, shown or not, each unit on its own (nothing is passed on to linked units).
class BaseGroupStateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaseGroupStateWidget(QWidget* parent = nullptr);

    // Keeps the group (not owned), shows its caption, then refreshes.
    void setGroup(Group* group);
    Group* group() const { return m_group; }

    // Power and mute buttons, name and counts from the group.
    void refresh();
    // One refresh for every change of this turn of the event loop: announcements come in
    // hundreds a second, and a refresh walks every unit of the group.
    void scheduleRefresh();

    bool isExpanded() const { return m_expanded; }
    // Sets the flag and the drop-down button; emits nothing.
    void setExpanded(bool expanded);

signals:
    // The user clicked the drop-down button.
    void dropdownButtonToggled();

protected:
    // A flat 50 x 50 image button at the position, icons at 55 x 54.
    QPushButton* addButton(const char* name, int x, int y);

    Group* m_group = nullptr;

private:
    void onDropdownButtonClicked(bool checked);
    void onMuteButtonToggled(bool muted);
    void onPowerButtonToggled(bool powerOff);
    // Status and levels of every unit of the group, then "IsPowerOff" to each.
    void setPowerOff(bool powerOff);

    bool m_expanded = false;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_captionLabel = nullptr;
    QLabel* m_membersCountLabel = nullptr;
    QLabel* m_mutedCountLabel = nullptr;
    QLabel* m_offCountLabel = nullptr;
    QPushButton* m_muteButton = nullptr;
    QPushButton* m_powerButton = nullptr;
    QPushButton* m_dropdownButton = nullptr;
    // A refresh is queued; a refresh in between makes it do nothing.
    bool m_refreshScheduled = false;
};
