#pragma once

#include <QWidget>

class BaseGroupStateWidget;
class Device;
class DropdownArea;
class Group;
class QVBoxLayout;

// One group's panel in the main window: its header strip above its tile area, which
// the header's drop-down button opens and closes. The panel's height follows: the
// header alone, or the header and the tile area.
class BaseGroupWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaseGroupWidget(QWidget* parent = nullptr);

    // Lays out the header (owned from now on) above the tile area, then collapses.
    void setStateWidget(BaseGroupStateWidget* stateWidget);
    // Hands the group to the header and to the tile area.
    void setGroup(Group* group);
    Group* group() const;

    void expand();
    void collapse();
    // Open: shows the tile area, refreshes the header and rebuilds the tiles.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void updateHeight();

    // The unit's status changed: the unit's tile at once, the header once this turn of
    // the event loop is over.
    void updateDevice(Device* device);
    // The unit's levels changed: its tile's meters.
    void updateDeviceLevels(Device* device);
    // Header, then every tile anew.
    void refresh();

    BaseGroupStateWidget* stateWidget() const { return m_stateWidget; }
    DropdownArea* dropdownArea() const { return m_dropdownArea; }

private:
    BaseGroupStateWidget* m_stateWidget = nullptr;
    DropdownArea* m_dropdownArea = nullptr;
    QVBoxLayout* m_layout = nullptr;
    bool m_expanded = false;
};
