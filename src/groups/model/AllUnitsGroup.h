#pragma once

#include "groups/model/Group.h"

// The built-in "All Units" group: every unit of the unit list, never stored, never
// linking anything. Making it adds the two demo units ("DemoOne", a ZOR-ONE, and
// "DemoTwo", a ZOR-TWO) to the unit list, online; they show only while showDemo is set.
class AllUnitsGroup : public Group
{
public:
    AllUnitsGroup();

    QList<Device*> devices() const override;
    QString caption() const override;
};
