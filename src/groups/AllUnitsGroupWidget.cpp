#include "groups/AllUnitsGroupWidget.h"

#include "groups/AllUnitsGroup.h"
#include "groups/BaseGroupStateWidget.h"
#include "groups/DropdownArea.h"

AllUnitsGroupWidget::AllUnitsGroupWidget(QWidget* parent)
    : BaseGroupWidget(parent)
{
    setStateWidget(new BaseGroupStateWidget);
    m_allUnitsGroup = std::make_unique<AllUnitsGroup>();
    setGroup(m_allUnitsGroup.get());
}

// The header and the tile area still point at the group; let them go first.
AllUnitsGroupWidget::~AllUnitsGroupWidget()
{
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void AllUnitsGroupWidget::showDemoUnits()
{
    dropdownArea()->setShowDemo(true);
    stateWidget()->refresh();
}

void AllUnitsGroupWidget::hideDemoUnits()
{
    dropdownArea()->setShowDemo(false);
    stateWidget()->refresh();
}
