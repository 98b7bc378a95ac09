/*
 * Keeps the list of user groups, reads and writes the group file, and answers which units a change
 * to one unit reaches. Groups come from createGroup, either directly or while loadGroupFile
 * rebuilds the list from the file's records; deleting or reloading moves groups to a retired list
 * instead of freeing them. Saving writes every record through the file container codec, after
 * first moving aside an unreadable file found at load. The link queries walk the enabled groups in
 * list order and resolve members through each group's devices(), and a unit rename is copied into
 * the members' stored names.
 */
#include "groups/model/GroupManager.h"

#include "groups/model/Group.h"
#include "groups/model/GroupData.h"
#include "groups/model/Logging.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "store/DeviceDataController.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// ".bad" and ".bad.1" to ".bad.4".
constexpr int kKeptUnreadableCopies = 5;

// Debug text only: each name with a leading space.
QString groupNames(const QList<Group*>& groups)
{
    QString names;
    for (const Group* group : groups)
        names += QLatin1Char(' ') + group->data().name;
    return names;
}

// Whether the members name no more units unknown to the unit list than it takes.
bool newUnitsWithinBound(const QList<GroupData>& records)
{
    const DeviceManager* units = DeviceManager::instance();
    QSet<QString> newUnits;
    for (const GroupData& record : records) {
        for (const DeviceInfo& member : record.deviceInfos) {
            // Distinct MACs are counted, so one new unit named in several groups counts once, and
            // the walk stops as soon as the bound is passed.
            if (!units->findDevice(member.mac))
                newUnits.insert(member.mac);
            if (newUnits.size() > DeviceManager::MaxUnits)
                return false;
        }
    }
    return true;
}

} // namespace

GroupManager::GroupManager(QObject* parent)
    : QObject(parent)
    , m_groupFilePath(QCoreApplication::applicationDirPath() + QStringLiteral("groups.config"))
{
    // The direct connection updates the member names during the signal's emission, before the
    // emitter goes on.
    connect(DeviceManager::instance(), &DeviceManager::deviceNameChanged, this,
            &GroupManager::onDeviceNameChanged, Qt::DirectConnection);
}

GroupManager::~GroupManager()
{
    // Retired groups are freed only here, together with the listed ones.
    qDeleteAll(m_groups);
    qDeleteAll(m_retiredGroups);
}

bool GroupManager::hasGroup(const QString& name) const
{
    for (const Group* group : m_groups) {
        // Case is ignored, so Stage and stage name the same group.
        if (group->data().name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Group* GroupManager::createGroup(const QString& name)
{
    if (hasGroup(name))
        return nullptr;
    auto* group = new Group;
    GroupData data;
    data.name = name;
    // With no members, setData leaves the group without units.
    group->setData(data);
    m_groups.append(group);
    return group;
}

void GroupManager::deleteGroup(Group* group)
{
    const QString name = group ? group->data().name : QString();
    qCDebug(lcGroups).noquote() << "GroupManager::deleteGroup()" << name << "before" << m_groups.size()
                                << groupNames(m_groups);
    // A group that is not in the list, or null, is not retired, so the manager will not free it.
    if (m_groups.removeOne(group))
        m_retiredGroups.append(group);
    qCDebug(lcGroups).noquote() << "GroupManager::deleteGroup()" << name << "after" << m_groups.size()
                                << groupNames(m_groups);
}

QByteArray GroupManager::groupPayload(const QList<GroupData>& records)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint32(records.size());
    for (const GroupData& record : records)
        out << record;
    return payload;
}

bool GroupManager::readGroupPayload(const QByteArray& payload, QList<GroupData>& records)
{
    records.clear();
    QDataStream in(payload);
    qint32 count = 0;
    in >> count;
    // A short stream leaves the status set, and a negative count is refused outright.
    if (in.status() != QDataStream::Ok || count < 0)
        return false;
    // The count is checked before any record is read, so a huge count fails without reading any
    // further.
    if (count > kMaxGroups) {
        qCDebug(lcGroups) << "GroupManager::readGroupPayload():" << count << "groups, more than"
                          << kMaxGroups;
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        GroupData record;
        in >> record;
        // One bad record discards them all, so a load never keeps part of a file.
        if (in.status() != QDataStream::Ok) {
            records.clear();
            return false;
        }
        records.append(record);
    }
    return true;
}

void GroupManager::saveGroupFile()
{
    qCDebug(lcGroups).noquote() << "GroupManager::saveGroupFile(): " << m_groups.size()
                                << groupNames(m_groups);
    // When the unreadable file cannot be moved aside, nothing is written and that file is not
    // overwritten.
    if (m_keepUnreadableFile && !moveUnreadableFileAside())
        return;
    QList<GroupData> records;
    for (const Group* group : qAsConst(m_groups))
        records.append(group->data());
    // The last argument asks the codec to show a failure only while none has been shown this run.
    const bool saved = FileContainerCodec::instance()->writeEncryptedFile(
        m_groupFilePath, groupPayload(records), GROUP_FILE, FileContainer::AllModels, !m_saveFailureShown);
    if (!saved) {
        qCDebug(lcGroups)
            << "GroupManager::saveGroupFile(): the group file was not written; it stays as it was";
        // Later failures in this run are logged but no longer shown.
        m_saveFailureShown = true;
    }
}

bool GroupManager::moveUnreadableFileAside()
{
    // When the file is already gone there is nothing to keep, and clearing the flag makes later
    // saves skip this step.
    if (!QFileInfo(m_groupFilePath).isFile()) {
        m_keepUnreadableFile = false;
        return true;
    }
    // Earlier copies stay: ".bad", then ".bad.1" and on; once all are taken, the last
    // is replaced.
    const QString base = m_groupFilePath + QStringLiteral(".bad");
    QString kept;
    // Picks the first free name, except that at i equal to 4 the name .bad.4 is taken even if
    // present. Example: with .bad and .bad.1 present the file becomes .bad.2; with all five
    // present, .bad.4 is replaced.
    for (int i = 0; i < kKeptUnreadableCopies && kept.isEmpty(); ++i) {
        const QString candidate = i == 0 ? base : base + QLatin1Char('.') + QString::number(i);
        if (!QFileInfo::exists(candidate) || i == kKeptUnreadableCopies - 1)
            kept = candidate;
    }
    // QFile::rename does not overwrite an existing file, so an old copy in the chosen slot is
    // removed first.
    if (QFileInfo::exists(kept) && !QFile::remove(kept)) {
        qCDebug(lcGroups) << "GroupManager::saveGroupFile(): cannot replace" << kept
                          << "- the unreadable group file is left as it is and not written";
        return false;
    }
    if (!QFile::rename(m_groupFilePath, kept)) {
        qCDebug(lcGroups) << "GroupManager::saveGroupFile(): cannot move the unreadable group file to" << kept
                          << "- it is left as it is and not written";
        return false;
    }
    qCDebug(lcGroups) << "GroupManager::saveGroupFile(): the unreadable group file was kept as" << kept;
    // Cleared only after a move that succeeded, so a failed move is tried again at the next save.
    m_keepUnreadableFile = false;
    return true;
}

void GroupManager::retireGroups()
{
    m_retiredGroups.append(m_groups);
    m_groups.clear();
}

QVector<Group*> GroupManager::loadGroupFile()
{
    qCDebug(lcGroups).noquote() << "GroupManager::loadGroupFile(): " << m_groupFilePath;
    const bool exists = QFileInfo(m_groupFilePath).isFile();
    // Reset first, so a readable file clears a flag left by an earlier load.
    m_keepUnreadableFile = false;

    // No file yet (the first start) is not a file to complain of.
    const FileContainerContent content =
        exists ? FileContainerCodec::instance()->readFile(m_groupFilePath) : FileContainerContent();
    if (!content.valid || content.kind != GROUP_FILE) {
        qCDebug(lcGroups) << "Invalid group file.";
        if (exists) {
            qCDebug(lcGroups) << "GroupManager::loadGroupFile(): the file is kept aside before the next save";
            m_keepUnreadableFile = true;
        }
        // Returns before retireGroups, so the groups already listed stay listed; the returned list
        // is empty all the same.
        return {};
    }

    // From here on the old groups are out of the list, so every failure below leaves no group.
    retireGroups();
    QList<GroupData> records;
    if (!readGroupPayload(content.payload, records)) {
        qCDebug(lcGroups)
            << "GroupManager::loadGroupFile(): the group records are short or malformed; no group "
               "loaded, the file is kept aside before the next save";
        m_keepUnreadableFile = true;
        return {};
    }
    // Checked before any unit is added, so a refused file adds no unit.
    if (!newUnitsWithinBound(records)) {
        qCDebug(lcGroups)
            << "GroupManager::loadGroupFile(): the members name more than" << DeviceManager::MaxUnits
            << "units not known yet; no group loaded, the file is kept aside before the next save";
        m_keepUnreadableFile = true;
        return {};
    }

    DeviceManager* units = DeviceManager::instance();
    // One line for the file, however many records it drops.
    int dropped = 0;
    QString firstDropped;
    for (const GroupData& record : qAsConst(records)) {
        // Members are added before the group's setData looks them up by MAC, so setData can find
        // them.
        for (const DeviceInfo& member : record.deviceInfos)
            units->addDevice(member);
        Group* group = createGroup(record.name);
        // createGroup refuses a name already loaded, ignoring case; this record's members were
        // still added to the unit list above.
        if (!group) {
            if (dropped++ == 0)
                firstDropped = record.name;
            continue;
        }
        group->setData(record);
    }
    if (dropped > 0)
        qCDebug(lcGroups) << "GroupManager::loadGroupFile(): dropped" << dropped
                          << "groups named like one loaded before, the first" << firstDropped;
    // The listed groups in file order, without the dropped ones.
    return m_groups.toVector();
}

QVector<Device*> GroupManager::linkedDevices(Device* unit) const
{
    QVector<Device*> result;
    // The unit comes first even when no enabled group contains it.
    result.append(unit);
    for (const Group* group : m_groups) {
        if (!group->data().enabled)
            continue;
        const QList<Device*> units = group->devices();
        if (!units.contains(unit))
            continue;
        for (Device* other : units) {
            // The contains check keeps each unit once, so a unit that is in two groups appears
            // only at its first place.
            if (!result.contains(other))
                result.append(other);
        }
    }
    return result;
}

QList<GroupLinkInfo> GroupManager::linkInfos(const Device* unit) const
{
    QList<GroupLinkInfo> result;
    // Maps a unit to the index of its record in result, so a second shared group merges into that
    // record.
    QHash<const Device*, int> recordOf;
    for (const Group* group : m_groups) {
        const GroupData& data = group->data();
        if (!data.enabled)
            continue;
        const QList<Device*> units = group->devices();
        // The lists hold non-const pointers, hence the cast for the lookup.
        if (!units.contains(const_cast<Device*>(unit)))
            continue;
        QStringList keys = data.linkedKeys();
        keys.removeDuplicates();
        for (Device* other : units) {
            if (other == unit)
                continue;
            const auto found = recordOf.constFind(other);
            if (found != recordOf.cend()) {
                GroupLinkInfo& record = result[found.value()];
                // Carbon copy in any shared group makes the merged record link every key.
                record.linkAll = record.linkAll || data.carbonCopy;
                record.keys += keys;
                record.keys.removeDuplicates();
            } else {
                recordOf.insert(other, result.size());
                result.append(GroupLinkInfo{other, data.carbonCopy, keys});
            }
        }
    }
    return result;
}

QList<IDeviceDataController*> GroupManager::linkedDataControllers(const Device* device, const QString& key,
                                                                  bool everyKey) const
{
    QList<IDeviceDataController*> targets;
    const QList<GroupLinkInfo> infos = linkInfos(device);
    for (const GroupLinkInfo& info : infos) {
        // With everyKey set, the key is not consulted at all.
        if (everyKey || info.isItemLinked(key))
            targets.append(info.device->dataController());
    }
    return targets;
}

void GroupManager::onDeviceNameChanged(Device* device)
{
    if (!device)
        return;
    const QString mac = device->info().mac;
    for (Group* group : qAsConst(m_groups)) {
        // Only groups whose resolved units include the device are touched; a member whose unit was
        // not found keeps its old name.
        if (!group->devices().contains(device))
            continue;
        for (DeviceInfo& member : group->data().deviceInfos) {
            if (member.mac == mac)
                member.name = device->info().name;
        }
    }
}
