/*
 * Lets the user move units between an available table and a member table. After every change,
 * refresh rebuilds both tables from two lists, m_availableUnits and m_members, so the lists are
 * the real state. Units are compared by MAC text alone, and a unit shows on the left only while no
 * member has its MAC. The available list is read again from the device manager whenever it reports
 * an added unit.
 */
#include "groups/widgets/SelectGroupMembersDialog.h"

#include "groups/widgets/Logging.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_SelectGroupMembersDialog.h"

#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

enum Column
{
    PositionColumn,
    MacColumn,
    NameColumn,
    ColumnCount
};

void setUpTable(QTableWidget* table)
{
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({QCoreApplication::translate("SelectGroupMembersDialog", "Position"),
                                      QCoreApplication::translate("SelectGroupMembersDialog", "MAC"),
                                      QCoreApplication::translate("SelectGroupMembersDialog", "Name")});
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    // A MAC address on one line, with the cell's margins to spare.
    table->setWordWrap(false);
    const int macWidth = table->fontMetrics().horizontalAdvance(QStringLiteral("88:88:88:88:88:88"));
    // Only ever widens the MAC column. With a current width of 100 and a measured text of 120
    // pixels, the column becomes 144; a column already wider is left as it is.
    table->setColumnWidth(MacColumn, qMax(table->columnWidth(MacColumn), macWidth + 24));
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Cells cannot be edited in place but still take part in row selection.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

void appendRow(QTableWidget* table, const DeviceInfo& unit)
{
    const int row = table->rowCount();
    table->insertRow(row);
    // The position column always reads Any.
    table->setItem(row, PositionColumn, cell(QStringLiteral("Any")));
    table->setItem(row, MacColumn, cell(unit.mac));
    table->setItem(row, NameColumn, cell(unit.name));
}

// The MAC texts of the selected rows, top to bottom.
QStringList selectedMacs(const QTableWidget* table)
{
    QModelIndexList rows = table->selectionModel()->selectedRows();
    // selectedRows promises no table order; sorting by row makes units get added or removed in
    // table order.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList macs;
    for (const QModelIndex& index : rows) {
        // A row without a MAC cell is skipped.
        if (const QTableWidgetItem* item = table->item(index.row(), MacColumn))
            macs << item->text();
    }
    return macs;
}

} // namespace

SelectGroupMembersDialog::SelectGroupMembersDialog(const QList<DeviceInfo>& members, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::SelectGroupMembersDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setUpTable(m_ui->availableUnitsTableWidget);
    setUpTable(m_ui->groupMembersTableWidget);

    m_members = members;
    DeviceManager* manager = DeviceManager::instance();
    // Read here and again on every added unit. Members stay in m_members even when the unit list
    // no longer holds them.
    m_availableUnits = manager->realDeviceInfos();
    refresh();

    connect(m_ui->addAllUnitsButton, &QPushButton::clicked, this, &SelectGroupMembersDialog::onAddAllUnits);
    connect(m_ui->addSelectedUnitButton, &QPushButton::clicked, this,
            &SelectGroupMembersDialog::onAddSelectedUnits);
    connect(m_ui->removeSelectedUnitButton, &QPushButton::clicked, this,
            &SelectGroupMembersDialog::onRemoveSelectedUnits);
    connect(m_ui->removeAllUnitsButton, &QPushButton::clicked, this,
            &SelectGroupMembersDialog::onRemoveAllUnits);
    // Kept so the destructor can cut this link itself before the dialog's members are destroyed.
    m_deviceAddedConnection =
        connect(manager, &DeviceManager::deviceAdded, this, &SelectGroupMembersDialog::onDeviceListChanged);
}

SelectGroupMembersDialog::~SelectGroupMembersDialog()
{
    disconnect(m_deviceAddedConnection);
}

void SelectGroupMembersDialog::onDeviceListChanged(Device* device)
{
    Q_UNUSED(device)
    qCDebug(lcGroupWidgets) << "SelectGroupMembersDialog::onDeviceListChanged()";
    // The whole list is read again rather than adding just the new device. The rebuild drops any
    // selection in both tables.
    m_availableUnits = DeviceManager::instance()->realDeviceInfos();
    refresh();
}

void SelectGroupMembersDialog::onAddAllUnits()
{
    // Units are appended in available order after the current members; addMember passes over units
    // that are already members.
    for (const DeviceInfo& unit : qAsConst(m_availableUnits))
        addMember(unit);
    refresh();
}

void SelectGroupMembersDialog::onAddSelectedUnits()
{
    const QStringList macs = selectedMacs(m_ui->availableUnitsTableWidget);
    for (const QString& mac : macs) {
        const DeviceInfo unit = findAvailableUnit(mac);
        // An empty MAC from findAvailableUnit means no available unit has the row's MAC, so that
        // row adds nothing.
        if (!unit.mac.isEmpty())
            addMember(unit);
    }
    refresh();
}

void SelectGroupMembersDialog::onRemoveSelectedUnits()
{
    const QStringList macs = selectedMacs(m_ui->groupMembersTableWidget);
    for (const QString& mac : macs) {
        const auto it = std::find_if(m_members.begin(), m_members.end(),
                                     [&mac](const DeviceInfo& member) { return member.mac == mac; });
        // Only the first member with the MAC is removed; members added through addMember never
        // share a MAC.
        if (it != m_members.end())
            m_members.erase(it);
    }
    refresh();
}

void SelectGroupMembersDialog::onRemoveAllUnits()
{
    m_members.clear();
    refresh();
}

void SelectGroupMembersDialog::addMember(const DeviceInfo& unit)
{
    if (!isMember(unit))
        m_members.append(unit);
}

DeviceInfo SelectGroupMembersDialog::findAvailableUnit(const QString& mac) const
{
    for (const DeviceInfo& unit : m_availableUnits) {
        if (unit.mac == mac)
            return unit;
    }
    return DeviceInfo();
}

bool SelectGroupMembersDialog::isMember(const DeviceInfo& unit) const
{
    return std::any_of(m_members.cbegin(), m_members.cend(),
                       [&unit](const DeviceInfo& member) { return member.mac == unit.mac; });
}

void SelectGroupMembersDialog::refresh()
{
    QTableWidget* available = m_ui->availableUnitsTableWidget;
    // Setting the row count to zero deletes the old cells. Units that are members are then left
    // out, so each unit shows in one table only. Example: available A, B, C with member B gives A,
    // C on the left and B on the right.
    available->setRowCount(0);
    for (const DeviceInfo& unit : qAsConst(m_availableUnits)) {
        if (!isMember(unit))
            appendRow(available, unit);
    }
    QTableWidget* members = m_ui->groupMembersTableWidget;
    members->setRowCount(0);
    // Every member is listed, including one the unit list does not hold.
    for (const DeviceInfo& member : qAsConst(m_members))
        appendRow(members, member);
}
