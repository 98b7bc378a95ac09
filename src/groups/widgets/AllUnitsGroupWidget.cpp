#include "groups/widgets/AllUnitsGroupWidget.h"

#include "groups/model/AllUnitsGroup.h"
#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/DropdownArea.h"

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
