/*
 * Stacks the header strip above the tile area in a vertical layout. The panel's fixed height stays
 * equal to the header's height plus, when open, the tile area's fixed height. The tile area exists
 * from construction, while the header comes later through setStateWidget, so each method checks
 * for it. Opening refreshes the header and rebuilds every tile each time. A unit's change reaches
 * its tile at once and the header through a scheduled refresh.
 */
#include "groups/widgets/BaseGroupWidget.h"

#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/DropdownArea.h"

#include <QVBoxLayout>

namespace {

// Left indent of the header strip; the header container is widened by the same amount so the strip
// keeps its full width.
constexpr int kHeaderIndent = 17;

} // namespace

BaseGroupWidget::BaseGroupWidget(QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background:transparent"));
    m_dropdownArea = new DropdownArea(this);
    m_dropdownArea->setObjectName(QStringLiteral("dropdownArea"));
    m_dropdownArea->setStyleSheet(QStringLiteral("background:transparent"));
}

void BaseGroupWidget::setStateWidget(BaseGroupStateWidget* stateWidget)
{
    m_stateWidget = stateWidget;

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("headerContainer"));
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(kHeaderIndent, 0, 0, 0);
    headerLayout->addWidget(stateWidget);
    // With the 890 x 70 strip this gives a 907 x 70 container.
    header->setFixedSize(stateWidget->width() + kHeaderIndent, stateWidget->height());

    // The panel's layout is made here, not in the constructor, so the panel has no layout until a
    // header is set.
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(header);
    m_layout->addWidget(m_dropdownArea);

    connect(stateWidget, &BaseGroupStateWidget::dropdownButtonToggled, this,
            [this] { setExpanded(m_stateWidget->isExpanded()); });
    connect(m_dropdownArea, &DropdownArea::sizeChanged, this, &BaseGroupWidget::updateHeight);
    // Every panel starts closed, at the header's height alone.
    collapse();
}

void BaseGroupWidget::setGroup(Group* group)
{
    if (m_stateWidget)
        m_stateWidget->setGroup(group);
    m_dropdownArea->setGroup(group);
}

Group* BaseGroupWidget::group() const
{
    // The group is read from the tile area, which always exists, rather than from the header,
    // which may be missing.
    return m_dropdownArea->group();
}

void BaseGroupWidget::expand()
{
    if (m_stateWidget)
        m_stateWidget->setExpanded(true);
    setExpanded(true);
}

void BaseGroupWidget::collapse()
{
    if (m_stateWidget)
        m_stateWidget->setExpanded(false);
    setExpanded(false);
}

void BaseGroupWidget::setExpanded(bool expanded)
{
    m_expanded = expanded;
    if (expanded) {
        m_dropdownArea->show();
        if (m_stateWidget)
            m_stateWidget->refresh();
        m_dropdownArea->rebuild();
    } else {
        m_dropdownArea->hide();
    }
    updateHeight();
}

void BaseGroupWidget::updateHeight()
{
    // The tile area's fixed height, which its rebuild sets.
    const int headerHeight = m_stateWidget ? m_stateWidget->height() : 0;
    // For example, a 70-pixel header over a tile area holding 3 units (fixed at 184) gives 254.
    // Closed, the height is 70.
    setFixedHeight(headerHeight + (m_expanded ? m_dropdownArea->maximumHeight() : 0));
}

void BaseGroupWidget::updateDevice(Device* device)
{
    if (m_stateWidget)
        m_stateWidget->scheduleRefresh();
    m_dropdownArea->updateTile(device);
}

void BaseGroupWidget::updateDeviceLevels(Device* device)
{
    m_dropdownArea->updateTileLevels(device);
}

void BaseGroupWidget::refresh()
{
    if (m_stateWidget)
        m_stateWidget->refresh();
    m_dropdownArea->rebuild();
}
