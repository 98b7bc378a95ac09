#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QScrollArea>

class Device;
class DeviceWidget;
class Group;
class QGridLayout;

// The tile area of a group's panel: one tile per shown unit of the group, two to a row.
// A tile is found by its unit without walking the tiles, so level updates stay cheap.
class DropdownArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit DropdownArea(QWidget* parent = nullptr);

    // Keeps the group (not owned), then rebuilds.
    void setGroup(Group* group);
    Group* group() const { return m_group; }

    // New tiles for the shown units, in the group's order; the height follows the rows.
    void rebuild();
    void addTile(Device* device);
    // Tiles for the shown units that came after the last tile, keeping the tiles there
    // are; rebuilds when the shown units no longer begin with the tiled ones. New tiles
    // stop coming once the deadline has passed (at least one comes, made ready to be
    // shown): false when units are left without a tile.
    bool addNewTiles(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // The unit's first tile refreshes, or updates its meters; no tile, nothing.
    void updateTile(Device* device);
    void updateTileLevels(Device* device);

    // Shows or hides the demo units of the group, then rebuilds.
    void setShowDemo(bool show);

    QList<DeviceWidget*> tiles() const { return m_tiles; }

signals:
    // At the end of every rebuild.
    void sizeChanged();

private:
    // Rows of the shown units, then sizeChanged().
    void fitHeight(int shownCount);

    Group* m_group = nullptr;
    QWidget* m_tileWidget = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<DeviceWidget*> m_tiles;
    QHash<const Device*, DeviceWidget*> m_tileByDevice;
};
