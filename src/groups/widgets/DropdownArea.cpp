/*
 * Shows one tile per shown unit in a two-column grid inside a scroll area whose fixed height
 * follows the number of rows. rebuild deletes every tile and makes them again in the group's
 * order. addNewTiles appends tiles only for units after the last tiled one, within a deadline, and
 * falls back to rebuild when the order no longer matches. A hash from each unit to its first tile
 * lets updateTile and updateTileLevels reach a tile without scanning.
 */
#include "groups/widgets/DropdownArea.h"

#include "groups/model/Group.h"
#include "mainwindow/widgets/DeviceWidget.h"

#include <QGridLayout>
#include <QScrollBar>

namespace {

// Height of one row of two tiles; the margin is added once for the whole area.
constexpr int kRowHeight = 86;
constexpr int kAreaMargin = 12;

} // namespace

DropdownArea::DropdownArea(QWidget* parent)
    : QScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setFixedWidth(940);
    setFixedHeight(100);
    setMinimumHeight(75);

    m_tileWidget = new QWidget;
    m_tileWidget->setObjectName(QStringLiteral("tileWidget"));
    // 20 pixels narrower than the area, leaving room for the vertical scroll bar when it shows.
    m_tileWidget->setFixedWidth(width() - 20);
    m_tileWidget->setStyleSheet(QStringLiteral("background:transparent;"));
    m_grid = new QGridLayout(m_tileWidget);
    m_grid->setSpacing(12);
    m_grid->setContentsMargins(24, 12, 12, 12);
    // From here the scroll area owns the tile widget.
    setWidget(m_tileWidget);
}

void DropdownArea::setGroup(Group* group)
{
    m_group = group;
    rebuild();
}

void DropdownArea::rebuild()
{
    // The grid is emptied as well, so the grid count restarts at 0 and addTile places the next
    // tiles from row 0, column 0.
    for (DeviceWidget* tile : qAsConst(m_tiles)) {
        m_grid->removeWidget(tile);
        delete tile;
    }
    m_tiles.clear();
    m_tileByDevice.clear();

    int count = 0;
    if (m_group) {
        const QList<Device*> units = m_group->devices();
        for (Device* device : units) {
            if (m_group->isShown(device))
                addTile(device);
        }
        count = m_group->deviceCount();
    }
    fitHeight(count);
}

bool DropdownArea::addNewTiles(const QDeadlineTimer& deadline)
{
    // Without a group there is nothing to add, so the work counts as done.
    if (!m_group)
        return true;
    const QList<Device*> units = m_group->devices();
    int tiled = 0;
    QList<Device*> newUnits;
    for (Device* device : units) {
        if (!m_group->isShown(device))
            continue;
        // Compares the shown units with the existing tiles position by position. With tiles for A
        // and B: shown A, B, C, D adds C and D; shown A, C differs at the second place and
        // rebuilds.
        if (tiled < m_tiles.size()) {
            if (m_tiles.at(tiled)->device() != device) {
                rebuild();
                return true;
            }
            ++tiled;
        } else {
            newUnits.append(device);
        }
    }
    // Fewer shown units than tiles, for example when a unit was removed from the end, so every
    // tile is made again.
    if (tiled < m_tiles.size()) {
        rebuild();
        return true;
    }
    if (newUnits.isEmpty())
        return true;
    int added = 0;
    // Checking added == 0 makes at least one tile appear even when the deadline has already
    // passed, so repeated calls always make progress.
    while (added < newUnits.size() && (added == 0 || !deadline.hasExpired())) {
        addTile(newUnits.at(added++));
        // Polished now, within the time, rather than all together on the next turn.
        m_tiles.last()->ensurePolished();
    }
    fitHeight(m_tiles.size());
    // True only when every new unit got a tile; on false the caller can call again to add the
    // rest.
    return added == newUnits.size();
}

void DropdownArea::fitHeight(int shownCount)
{
    // Two tiles per row, rounded up. For example, 3 units give (4 / 2) * 86 + 12 = 184, 1 unit
    // gives 98, and 0 units give a height of 0.
    setFixedHeight(shownCount <= 0 ? 0 : ((shownCount + 1) / 2) * kRowHeight + kAreaMargin);
    emit sizeChanged();
}

void DropdownArea::addTile(Device* device)
{
    auto* tile = new DeviceWidget(device, m_tileWidget);
    // Tile n goes to row n / 2 and column n % 2. For example, the fifth tile (position 4) goes to
    // row 2, column 0.
    const int position = m_grid->count();
    // Left and top, so a lone tile stands in the first column, not centred.
    m_grid->addWidget(tile, position / 2, position % 2, Qt::AlignLeft | Qt::AlignTop);
    tile->refresh();
    // A new tile (a panel opened, members changed) shows the levels the unit has now,
    // not empty meters until the unit's next report.
    tile->updateLevels();
    m_tiles.append(tile);
    // A unit that appears twice keeps its first tile in the hash, so only that tile gets updates.
    if (!m_tileByDevice.contains(device))
        m_tileByDevice.insert(device, tile);
}

void DropdownArea::updateTile(Device* device)
{
    // value() returns null for a unit without a tile, so such units are skipped.
    if (DeviceWidget* tile = m_tileByDevice.value(device))
        tile->refresh();
}

void DropdownArea::updateTileLevels(Device* device)
{
    if (DeviceWidget* tile = m_tileByDevice.value(device))
        tile->updateLevels();
}

void DropdownArea::setShowDemo(bool show)
{
    if (m_group)
        m_group->setShowDemo(show);
    // Rebuilds even without a group, which empties the area.
    rebuild();
}
