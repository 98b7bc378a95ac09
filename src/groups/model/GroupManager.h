#pragma once

#include "groups/model/GroupLinkInfo.h"
#include "store/ILinkInfoSource.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class Device;
class Group;
struct GroupData;

// The user groups, in creation order (also the order of the group file and of every
// answer below), and the group file that mirrors them.
//
// The file lies at the program's folder path with "groups.config" appended directly,
// without a separator; stored files rely on that path. A group file that exists but
// cannot be read is moved aside (".bad" appended, replacing an older one) before the
// next save writes a new file, so the user's groups are never overwritten unseen.
//
// Groups are owned here. A deleted group, and the groups a load replaces, stay alive
// (unlisted) until the manager goes, so a widget that still shows one never holds a
// dangling pointer.
class GroupManager : public QObject, public ILinkInfoSource
{
    Q_OBJECT
public:
    explicit GroupManager(QObject* parent = nullptr);
    ~GroupManager() override;

    QString groupFilePath() const { return m_groupFilePath; }
    // Another file for the groups (tests use a temporary folder).
    void setGroupFilePath(const QString& path) { m_groupFilePath = path; }

    QList<Group*> groups() const { return m_groups; }
    // Whether a user group has this name, ignoring case.
    bool hasGroup(const QString& name) const;
    // A new enabled carbon-copy group at the end of the list, or null when the name is
    // taken. Writes no file.
    Group* createGroup(const QString& name);
    // Takes the group out of the list. Writes no file.
    void deleteGroup(Group* group);

    // Writes every group to the group file. A file that cannot be replaced whole stays
    // as it was; the first such failure of a run is shown to the user.
    void saveGroupFile();
    // Replaces the groups by those of the group file and returns them. A missing or
    // unreadable file leaves no group (a missing one is the normal first start).
    // Members not yet in the unit list are added to it as offline units.
    QVector<Group*> loadGroupFile();

    // The unit first, then every other unit of every enabled group that contains it,
    // each once, in group order.
    QVector<Device*> linkedDevices(Device* unit) const;
    // One record for each other unit that shares an enabled group with the unit, the
    // records of several shared groups merged; never the unit itself. In no promised order.
    QList<GroupLinkInfo> linkInfos(const Device* unit) const;
    // The data controllers of the linked units that take the key (all of them with
    // everyKey), from linkInfos.
    QList<IDeviceDataController*> linkedDataControllers(const Device* device, const QString& key,
                                                        bool everyKey) const override;

    // Each group of a group file becomes a widget and each member the unit list does
    // not know yet a new unit: a file with more than this many groups, or with members
    // for more new units than the program takes (DeviceManager::MaxUnits), is taken as
    // unreadable.
    static constexpr int kMaxGroups = 1024;

    // The group-file payload of the records: an int32 count, then each record.
    static QByteArray groupPayload(const QList<GroupData>& records);
    // Reads a whole payload; false when it is short or malformed, or holds more than
    // kMaxGroups records (records then empty).
    static bool readGroupPayload(const QByteArray& payload, QList<GroupData>& records);

private slots:
    // Members with the unit's MAC take its new name (memory only).
    void onDeviceNameChanged(Device* device);

private:
    void retireGroups();
    bool moveUnreadableFileAside();

    QList<Group*> m_groups;
    QList<Group*> m_retiredGroups;
    QString m_groupFilePath;
    // The file found at load could not be read; keep it before writing over it.
    bool m_keepUnreadableFile = false;
    // A failed save is shown once a run; start-up alone saves once per group.
    bool m_saveFailureShown = false;
};
