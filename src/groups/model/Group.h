#pragma once

#include "groups/model/GroupData.h"

#include <QList>
#include <QString>

class Device;

// One user group: its stored record and the units of its members. The counts that the
// group header shows are taken over the shown units of devices().
class Group
{
public:
    Group() = default;
    virtual ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    // The member units (the all-units group: every unit of the unit list).
    virtual QList<Device*> devices() const;
    // Fixed caption shown under the group's name.
    virtual QString caption() const;

    // The record; change it through setData.
    GroupData& data() { return m_data; }
    const GroupData& data() const { return m_data; }
    // Copies the record and looks the member units up by MAC, in member order. Later
    // changes of the unit list do not change the member units.
    void setData(const GroupData& data);

    void setShowDemo(bool show) { m_showDemo = show; }
    bool showDemo() const { return m_showDemo; }
    // Demo units are shown only while showDemo is set.
    bool isShown(const Device* device) const;

    // Every count the header shows, from one walk over the units.
    struct Counts
    {
        int shown = 0;
        int online = 0;
        int muted = 0;
        int poweredOff = 0;
    };
    Counts counts() const;

    int deviceCount() const;
    int onlineCount() const;
    int offlineCount() const;
    // Units with both outputs muted.
    int mutedCount() const;
    int poweredOffCount() const;
    // True also when no unit is shown.
    bool allMuted() const;
    bool allPoweredOff() const;

private:
    template <typename Pred>
    int countShown(Pred pred) const;

    GroupData m_data;
    QList<Device*> m_devices;
    bool m_showDemo = false;
};
