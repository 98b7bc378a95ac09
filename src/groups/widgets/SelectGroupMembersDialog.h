#pragma once

#include "store/DeviceInfo.h"

#include <QDialog>
#include <QList>
#include <QMetaObject>

#include <memory>

namespace Ui {
class SelectGroupMembersDialog;
}
class Device;
class QTableWidget;

// Chooses the units of a group: the units the unit list knows (demo units
// left out) on the left, the members on the right, and four buttons that
// move units between them. Units are told apart by MAC address. The left
// table follows the unit list while the dialog is open.
class SelectGroupMembersDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SelectGroupMembersDialog(const QList<DeviceInfo>& members, QWidget* parent = nullptr);
    ~SelectGroupMembersDialog() override;

    // The member list; read after an accepted dialog.
    QList<DeviceInfo> members() const { return m_members; }

public slots:
    // A unit was added to the unit list: take the available units again.
    void onDeviceListChanged(Device* device);

private:
    void onAddAllUnits();
    void onAddSelectedUnits();
    void onRemoveSelectedUnits();
    void onRemoveAllUnits();

    // Appends the unit unless a member has its MAC address.
    void addMember(const DeviceInfo& unit);
    // The available unit with this MAC, or a record with an empty MAC.
    DeviceInfo findAvailableUnit(const QString& mac) const;
    bool isMember(const DeviceInfo& unit) const;
    void refresh();

    std::unique_ptr<Ui::SelectGroupMembersDialog> m_ui;
    QList<DeviceInfo> m_availableUnits;
    QList<DeviceInfo> m_members;
    QMetaObject::Connection m_deviceAddedConnection;
};
