#pragma once

#include "groups/widgets/BaseGroupWidget.h"

#include <memory>

class AllUnitsGroup;

// The panel of the "All Units" group, which it owns; making it adds the two demo units
// to the unit list. They show only while demo mode is on.
class AllUnitsGroupWidget : public BaseGroupWidget
{
    Q_OBJECT
public:
    explicit AllUnitsGroupWidget(QWidget* parent = nullptr);
    ~AllUnitsGroupWidget() override;

    void showDemoUnits();
    void hideDemoUnits();

private:
    std::unique_ptr<AllUnitsGroup> m_allUnitsGroup;
};
