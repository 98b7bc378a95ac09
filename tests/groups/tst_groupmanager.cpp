/*
 * Checks GroupManager's group file: where it lives, the payload it saves inside a
 * FileContainerCodec container of kind 3 and model 3, and what a load makes of that payload. The
 * helpers build payloads from hex text, big-endian counts and byte-counted UTF-16 texts, and
 * describe() flattens group data into strings for comparison. Unreadable files found at a load are
 * copied aside as ".bad" files at the next save; several cases check that naming and its limits.
 * Other cases cover case-insensitive group names, deletion, placeholder units made for members,
 * and member names that follow their unit. Each case sets the file path with setGroupFilePath
 * before loading or saving.
 */
#include "FrozenFolder.h"
#include "MessageLog.h"
#include "ModalDialogDriver.h"
#include "OversizedFile.h"
#include "StallProbe.h"
#include "TestMain.h"
#include "groups/model/Group.h"
#include "groups/model/GroupData.h"
#include "groups/model/GroupManager.h"
#include "presets/files/FileContainerCodec.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

// Lets QList<GroupData> be used as a QTest column type.
Q_DECLARE_METATYPE(GroupData)

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the byte texts
// are only for reading.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Group records as the file holds them, written out field by field.
//   name "A", enabled, carbon copy, null description, no members, no links, no exceptions
const char kGroupA[] = "00000002 0041  01 01  ffffffff  00000000  00000000  00000000";

// name "Stage", disabled, advanced, description "Rack 2", two members
// ("M?"/"Amp"/"127.0.0.1" and "N?"/""/null), link "Output1Mute", exception "InputLink".
// The member MACs end in the given UTF-16 unit so that rows do not share units.
QByteArray fullRecord(const char* macUnit)
{
    // The given hex unit is spliced after each of the two MAC prefixes, so both members share the
    // same ending; the save rows pair fullRecord("0031") with fullData("1"). Links come before
    // exceptions, and a null text is written as ffffffff while an empty one has count 0.
    return hex("0000000a 0053 0074 0061 0067 0065"      // "Stage"
               "00 00"                                  // disabled, advanced
               "0000000c 0052 0061 0063 006b 0020 0032" // "Rack 2"
               "00000002"                               // two members
               "00000004 004d") +
           hex(macUnit) +                                              // MAC "M?"
           hex("00000006 0041 006d 0070"                               // "Amp"
               "00000012 0031 0032 0037 002e 0030 002e 0030 002e 0031" // "127.0.0.1"
               "00000004 004e") +
           hex(macUnit) +                                                                 // MAC "N?"
           hex("00000000"                                                                 // empty name
               "ffffffff"                                                                 // null address
               "00000001 00000016 004f 0075 0074 0070 0075 0074 0031 004d 0075 0074 0065" // links
               "00000001 00000012 0049 006e 0070 0075 0074 004c 0069 006e 006b");         // exceptions
}

// Four bytes, most significant first: be32(1024) gives 00 00 04 00.
QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A text as the file holds it: its byte count, then UTF-16 big-endian.
QByteArray utf16(const QString& text)
{
    // The count is in bytes, not characters: "G0" gives a count of 4 followed by four bytes. A
    // null and an empty text both get count 0 here, so this helper cannot write the null marker.
    QByteArray bytes = be32(quint32(text.size() * 2));
    for (const QChar c : text)
        bytes += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xff));
    return bytes;
}

// A record named name: enabled, carbon copy, null description, members by MAC (null
// names and addresses), no links, no exceptions.
QByteArray groupRecord(const QString& name, const QStringList& macs = {})
{
    // 01 01 is enabled and carbon copy, ffffffff is the null description; each member is its MAC
    // followed by a null name and a null address.
    QByteArray bytes = utf16(name) + hex("01 01 ffffffff") + be32(quint32(macs.size()));
    for (const QString& mac : macs)
        bytes += utf16(mac) + hex("ffffffff ffffffff");
    // Zero links and zero exceptions.
    return bytes + hex("00000000 00000000");
}

// numbered("G", 3) gives G0, G1, G2.
QStringList numbered(const QString& prefix, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << prefix + QString::number(i);
    return names;
}

QString text(const QString& s)
{
    // Keeps null apart from empty, so a null description shows as "<null>" and an empty name as
    // nothing.
    return s.isNull() ? QStringLiteral("<null>") : s;
}

// name|enabled|carbonCopy|description|members|links|exceptions
QString describe(const GroupData& d)
{
    QStringList members;
    for (const DeviceInfo& m : d.deviceInfos)
        members << text(m.mac) + QLatin1Char('/') + text(m.name) + QLatin1Char('/') + text(m.ip);
    // A fresh group named A gives "A|1|1|<null>|||".
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(text(d.name))
        .arg(int(d.enabled))
        .arg(int(d.carbonCopy))
        .arg(text(d.description))
        .arg(members.join(QLatin1Char(',')))
        .arg(d.m_activeSubjectLinkMap.join(QLatin1Char(',')))
        .arg(d.m_exceptionSubjectLinkMap.join(QLatin1Char(',')));
}

// Keeps the order of the groups given.
QStringList describe(const QVector<Group*>& groups)
{
    QStringList out;
    for (const Group* g : groups)
        out << describe(g->data());
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing file reads as a marker, so comparisons can tell it from an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

DeviceInfo member(const QString& mac, const QString& name = QString(), const QString& ip = QString())
{
    DeviceInfo info;
    info.mac = mac;
    info.name = name;
    info.ip = ip;
    return info;
}

// The same group as fullRecord: the second member has an empty, not null, name and a null address.
GroupData fullData(const QString& macSuffix)
{
    GroupData d;
    d.name = QStringLiteral("Stage");
    d.enabled = false;
    d.carbonCopy = false;
    d.description = QStringLiteral("Rack 2");
    d.deviceInfos << member(QStringLiteral("M") + macSuffix, QStringLiteral("Amp"),
                            QStringLiteral("127.0.0.1"))
                  << member(QStringLiteral("N") + macSuffix, QStringLiteral(""));
    d.m_activeSubjectLinkMap << QStringLiteral("Output1Mute");
    d.m_exceptionSubjectLinkMap << QStringLiteral("InputLink");
    return d;
}

// The stored file's payload after checking the container's kind and model.
QByteArray storedPayload(const QString& path)
{
    // The groups files in these tests are written with kind 3 and model 3; any other container, or
    // a failed read, gives a marker that no expected payload equals.
    const FileContainerContent content = FileContainerCodec::instance()->readFile(path);
    if (!content.valid || content.kind != 3 || content.model != 3)
        return QByteArray("<not a group file>");
    return content.payload;
}

} // namespace

class TestGroupManager : public QObject
{
    Q_OBJECT
private slots:
    void filePathIsBesideTheProgramFolder()
    {
        GroupManager manager;
        // The program folder's path is joined to the name with no separator: for a program folder
        // /opt/app, the expected path is /opt/appgroups.config, a file in /opt.
        QCOMPARE(manager.groupFilePath(), QCoreApplication::applicationDirPath() + "groups.config");
        QVERIFY(!manager.groupFilePath().endsWith("/groups.config"));
    }

    // The groups in memory written as the group file's payload.
    void save_data()
    {
        // A record named A is only created, never given data, so its bytes show what createGroup
        // alone makes.
        QTest::addColumn<QList<GroupData>>("records"); // empty name: createGroup only
        QTest::addColumn<QByteArray>("payload");

        GroupData newGroup;
        newGroup.name = QStringLiteral("A");
        // Even with no groups, the payload still holds a zero count.
        QTest::newRow("no groups") << QList<GroupData>() << hex("00000000");
        QTest::newRow("one new group") << QList<GroupData>{newGroup} << hex("00000001") + hex(kGroupA);
        QTest::newRow("links before exceptions")
            << QList<GroupData>{fullData("1")} << hex("00000001") + fullRecord("0031");
        // Records follow the manager's list order, after the count.
        QTest::newRow("list order") << QList<GroupData>{fullData("2"), newGroup}
                                    << hex("00000002") + fullRecord("0032") + hex(kGroupA);
    }
    void save()
    {
        QFETCH(QList<GroupData>, records);
        QFETCH(QByteArray, payload);
        QTemporaryDir dir;
        GroupManager manager;
        // The file goes in a temporary folder, so the test never touches the default path.
        manager.setGroupFilePath(dir.filePath("groups.config"));
        for (const GroupData& record : records) {
            Group* group = manager.createGroup(record.name);
            QVERIFY(group);
            if (record.name != QLatin1String("A"))
                group->setData(record);
        }
        manager.saveGroupFile();
        QCOMPARE(storedPayload(manager.groupFilePath()), payload);
        // A plain save keeps nothing aside.
        QVERIFY(!QFile::exists(manager.groupFilePath() + ".bad"));
    }

    // Loading a file, then saving: what is loaded, what the next save writes, and
    // whether the file found at load is kept aside (as ".bad.1": an older ".bad" stays).
    void loadThenSave_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("kind"); // container kind; 0: the bytes are the whole file; -1: no file
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<bool>("keptAside");
        QTest::addColumn<QStringList>("unitsPresent");
        QTest::addColumn<QStringList>("unitsAbsent");

        const QByteArray none = hex("00000000");
        // %1 is the row's MAC ending; the second member's empty name shows as nothing between
        // slashes, and its address as <null>.
        const QString full = "Stage|0|0|Rack 2|M%1/Amp/127.0.0.1,N%1//<null>|Output1Mute|InputLink";
        const QByteArray recordA = hex("00000001") + hex(kGroupA);

        QTest::newRow("no groups") << none << 3 << QStringList() << none << false << QStringList()
                                   << QStringList();
        QTest::newRow("one new group") << recordA << 3 << QStringList{"A|1|1|<null>|||"} << recordA << false
                                       << QStringList() << QStringList();
        QTest::newRow("full record") << hex("00000001") + fullRecord("0033") << 3 << QStringList{full.arg(3)}
                                     << hex("00000001") + fullRecord("0033") << false
                                     << QStringList{"M3", "N3"} << QStringList();
        const QByteArray minimalStage = hex("0000000a 0053 0074 0061 0067 0065 01 01 ffffffff 00000000 "
                                            "00000000 00000000");
        const QByteArray lowerStageWithMember =
            hex("0000000a 0073 0074 0061 0067 0065 01 01 ffffffff"
                "00000001 00000004 0044 0031 ffffffff ffffffff" // member "D1"
                "00000000 00000000");
        // The second record differs from the first only in case and is dropped whole from the
        // groups, yet its member D1 still became a unit. A dropped duplicate does not make the
        // file count as unreadable.
        QTest::newRow("second name equal ignoring case dropped")
            << hex("00000002") + minimalStage + lowerStageWithMember << 3
            << QStringList{"Stage|1|1|<null>|||"} << hex("00000001") + minimalStage << false
            << QStringList{"D1"} << QStringList();

        const QByteArray truncated = hex("00000001") + fullRecord("0034");
        // Cutting three bytes loses the whole file: nothing loads, no units M4 or N4 are made, the
        // file is kept aside, and the save writes an empty list.
        QTest::newRow("truncated in the exceptions")
            << truncated.left(truncated.size() - 3) << 3 << QStringList() << none << true << QStringList()
            << QStringList{"M4", "N4"};
        // The count says two records but only one follows.
        QTest::newRow("fewer records than counted") << hex("00000002") + hex(kGroupA) << 3 << QStringList()
                                                    << none << true << QStringList() << QStringList();
        // The count is read as signed, so ffffffff is rejected as negative.
        QTest::newRow("negative group count")
            << hex("ffffffff") << 3 << QStringList() << none << true << QStringList() << QStringList();
        // A member count far beyond the remaining bytes fails the load rather than building that
        // many members.
        QTest::newRow("member count past the data")
            << hex("00000001 00000002 0041 01 01 ffffffff 7fffffff") << 3 << QStringList() << none << true
            << QStringList() << QStringList();
        // Each group becomes a widget and each member not yet known a unit: no more than
        // the program takes.
        QByteArray groups1024 = be32(1024);
        // 1024 groups are accepted and saved back byte for byte; 1025 fail the whole file.
        QStringList described1024;
        for (const QString& name : numbered("G", 1024)) {
            groups1024 += groupRecord(name);
            described1024 << name + "|1|1|<null>|||";
        }
        QTest::newRow("1024 groups") << groups1024 << 3 << described1024 << groups1024 << false
                                     << QStringList() << QStringList();
        QByteArray groups1025 = be32(1025);
        for (const QString& name : numbered("G", 1025))
            groups1025 += groupRecord(name);
        QTest::newRow("1025 groups") << groups1025 << 3 << QStringList() << none << true << QStringList()
                                     << QStringList();
        // New units are limited across the whole file: 1024 in one group load, while 512 plus 513
        // in two groups fail, with no unit made for either.
        const QStringList units1024 = numbered("U", 1024);
        const QByteArray members1024 = hex("00000001") + groupRecord("U", units1024);
        QTest::newRow("1024 member units")
            << members1024 << 3
            << QStringList{"U|1|1|<null>|" + units1024.join("/<null>/<null>,") + "/<null>/<null>||"}
            << members1024 << false << QStringList{"U0", "U1023"} << QStringList();
        QTest::newRow("1025 member units in two groups")
            << hex("00000002") + groupRecord("V", numbered("V", 512)) + groupRecord("W", numbered("W", 513))
            << 3 << QStringList() << none << true << QStringList() << QStringList{"V0", "W0"};
        // Here the count that runs past the data is the links count.
        QTest::newRow("key count past the data")
            << hex("00000001 00000002 0041 01 01 ffffffff 00000000 ffffffff") << 3 << QStringList() << none
            << true << QStringList() << QStringList();
        // A byte count of 3 is not a whole number of UTF-16 units.
        QTest::newRow("odd text length") << hex("00000001 00000003 004100") << 3 << QStringList() << none
                                         << true << QStringList() << QStringList();
        // A valid group payload inside a container of kind 1 is still rejected and kept aside.
        QTest::newRow("preset file") << recordA << 1 << QStringList() << none << true << QStringList()
                                     << QStringList();
        // Bytes that are not a container at all.
        QTest::newRow("not a container")
            << QByteArray("groups") << 0 << QStringList() << none << true << QStringList() << QStringList();
        // A missing file loads nothing, and there is nothing to keep aside; the save then creates
        // the file.
        QTest::newRow("missing file")
            << QByteArray() << -1 << QStringList() << none << false << QStringList() << QStringList();
    }
    void loadThenSave()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, kind);
        QFETCH(QStringList, groups);
        QFETCH(QByteArray, saved);
        QFETCH(bool, keptAside);
        QFETCH(QStringList, unitsPresent);
        QFETCH(QStringList, unitsAbsent);

        QTemporaryDir dir;
        const QString path = dir.filePath("groups.config");
        // Kind above 0 writes a container, kind 0 the raw bytes, and -1 writes nothing, so
        // original reads as "<missing>".
        if (kind > 0)
            QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(path, payload, kind, 3));
        else if (kind == 0)
            QVERIFY(writeAll(path, payload));
        const QByteArray original = readAll(path);
        // An older ".bad" already exists, so keeping aside must pick ".bad.1" rather than
        // overwrite it.
        QVERIFY(writeAll(path + ".bad", "older"));

        GroupManager manager;
        manager.setGroupFilePath(path);
        const QVector<Group*> loaded = manager.loadGroupFile();
        QCOMPARE(describe(loaded), groups);
        // The manager's list holds exactly the loaded groups, in the same order.
        QCOMPARE(manager.groups().toVector(), loaded);
        for (const QString& mac : unitsPresent) {
            const Device* unit = DeviceManager::instance()->findDevice(mac);
            QVERIFY2(unit, qPrintable(mac));
            // Units made for members start offline.
            QVERIFY(!unit->status().online);
        }
        for (const QString& mac : unitsAbsent)
            QVERIFY2(!DeviceManager::instance()->findDevice(mac), qPrintable(mac));
        // Nothing moves before a save.
        QCOMPARE(readAll(path), original);
        QCOMPARE(readAll(path + ".bad"), QByteArray("older"));

        // The file found at the load is copied aside only now, at the save.
        manager.saveGroupFile();
        QCOMPARE(storedPayload(path), saved);
        QCOMPARE(readAll(path + ".bad"), QByteArray("older"));
        QCOMPARE(QFile::exists(path + ".bad.1"), keptAside);
        if (keptAside)
            QCOMPARE(readAll(path + ".bad.1"), original);

        // Later saves leave the kept files alone.
        manager.createGroup("Later");
        // A second save from the same manager keeps nothing more aside; ".bad.2" must not appear.
        manager.saveGroupFile();
        QCOMPARE(readAll(path + ".bad"), QByteArray("older"));
        QVERIFY(!QFile::exists(path + ".bad.2"));
    }

    // Each unreadable file found at a load is kept beside the earlier ones, a few at most.
    void unreadableCopiesAccumulate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("groups.config");
        const QStringList names = {".bad", ".bad.1", ".bad.2", ".bad.3", ".bad.4"};
        // Each round uses a new manager and new junk, so each load finds an unreadable file of its
        // own.
        for (int round = 0; round < 7; ++round) {
            const QByteArray junk = "junk " + QByteArray::number(round);
            QVERIFY(writeAll(path, junk));
            GroupManager manager;
            manager.setGroupFilePath(path);
            manager.loadGroupFile();
            manager.saveGroupFile();
            // After an unreadable load, the save writes an empty group list; the next round
            // overwrites it with junk again.
            QCOMPARE(storedPayload(path), hex("00000000"));
            // The earliest copies stay; once all places are taken the last is replaced.
            for (int i = 0; i < names.size(); ++i) {
                // Slots .bad to .bad.3 keep the junk of rounds 0 to 3; .bad.4 is replaced each
                // round from 4 on, so after round 6 it holds "junk 6".
                const int expected = i < 4 ? i : qMax(4, round);
                QCOMPARE(readAll(path + names.at(i)),
                         round >= i ? "junk " + QByteArray::number(expected) : QByteArray("<missing>"));
            }
            QVERIFY(!QFile::exists(path + ".bad.5"));
        }
    }

    // A group file far beyond any set of groups is not read whole: it counts as
    // unreadable and is kept aside before the next save.
    void oversizedFileKeptAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("groups.config");
        // A sparse container of kind 3 with a huge size; the probe around the load must finish and
        // stay within its bounds.
        QVERIFY(zortest::writeSparseContainer(path, 3, zortest::kHugeFileSize));
        GroupManager manager;
        manager.setGroupFilePath(path);
        zortest::StallProbe probe;
        const QVector<Group*> loaded = manager.loadGroupFile();
        QVERIFY(probe.finish());
        qDebug().noquote() << "100 MiB group file:" << probe.summary();
        QVERIFY(loaded.isEmpty());
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));

        manager.createGroup("New");
        manager.saveGroupFile();
        // The huge file is kept aside whole as ".bad", as there is no older one here.
        QCOMPARE(QFileInfo(path + ".bad").size(), zortest::kHugeFileSize);
        // The new file holds only the group made after the failed load.
        QCOMPARE(storedPayload(path), hex("00000001 00000006 004e 0065 0077  01 01  ffffffff"
                                          "00000000  00000000  00000000"));
    }

    // Records dropped for a name already loaded are logged once for the file.
    void droppedRecordsLoggedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("groups.config");
        QByteArray payload = hex("000000c8"); // 200 records, all named "A" or "a"
        for (int i = 0; i < 200; ++i)
            payload += hex(i % 2 ? "00000002 0061  01 01  ffffffff  00000000  00000000  00000000" : kGroupA);
        QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(path, payload, 3, 3));
        GroupManager manager;
        manager.setGroupFilePath(path);
        zortest::MessageLog log(zortest::MessageLog::Quiet);
        QCOMPARE(manager.loadGroupFile().size(), 1);
        const QStringList dropped = zortest::MessageLog::matching(QStringLiteral("dropped"));
        // There is one log line naming the count, not one line per dropped record.
        QCOMPARE(dropped.size(), 1);
        QVERIFY2(dropped.first().contains(QStringLiteral("199")), qPrintable(dropped.first()));
    }

    // A folder where no temporary file can be made beside the group file: the save
    // fails whole and the old file stays; the user hears of it once, not at every save.
    void saveWithoutATemporaryFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("groups.config");
        const QByteArray oldPayload = hex("00000001") + hex(kGroupA);
        QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(path, oldPayload, 3, 3));
        const QByteArray oldBytes = readAll(path);

        zortest::FrozenFolder frozen(dir.path());
        if (!frozen.isFrozen())
            QSKIP("the folder cannot be made read-only here");
        GroupManager manager;
        manager.setGroupFilePath(path);
        manager.createGroup("New");

        QStringList titles;
        // Rejects each message box as it is shown, so saveGroupFile can return, and records the
        // box's title.
        zortest::whenModalShown("QMessageBox", [&titles](QDialog& box) {
            titles << box.windowTitle();
            box.reject();
        });
        manager.saveGroupFile();
        // The failed save shows one box and leaves the old file byte for byte.
        QCOMPARE(titles, QStringList{"Unable to open file"});
        QCOMPARE(readAll(path), oldBytes);

        QPointer<QObject> watcher = zortest::whenModalShown("QMessageBox", [&titles](QDialog& box) {
            titles << box.windowTitle();
            box.reject();
        });
        // Two more saves with a further change show no further box.
        manager.createGroup("Newer");
        manager.saveGroupFile();
        manager.saveGroupFile();
        // Deleting the watcher ends its hook, so later tests see no box handling.
        delete watcher;
        QCOMPARE(titles.size(), 1);
        QCOMPARE(readAll(path), oldBytes);
    }

    // A member that never announced itself becomes an offline unit with the defaults.
    void placeholderUnit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("groups.config");
        // One group with one member, P1, that is not yet known, given a name and an address.
        const QByteArray payload = hex("00000001 00000004 0047 0031 01 01 ffffffff"
                                       "00000001 00000004 0050 0031" // MAC "P1"
                                       "00000006 0041 006d 0070"     // "Amp"
                                       "00000012 0031 0032 0037 002e 0030 002e 0030 002e 0031"
                                       "00000000 00000000");
        QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(path, payload, 3, 3));
        GroupManager manager;
        manager.setGroupFilePath(path);
        const QVector<Group*> groups = manager.loadGroupFile();
        QCOMPARE(groups.size(), 1);
        Device* unit = DeviceManager::instance()->findDevice("P1");
        QVERIFY(unit);
        // The group holds the unit made for P1.
        QCOMPARE(groups[0]->devices(), QList<Device*>{unit});
        QCOMPARE(unit->info().name, QString("Amp"));
        QCOMPARE(unit->info().ip, QString("127.0.0.1"));
        // The fields the file does not carry take these defaults.
        QCOMPARE(unit->info().port, quint16(50168));
        QCOMPARE(unit->info().deviceType, quint16(1));
        QVERIFY(unit->info().mode);
        QVERIFY(!unit->info().isDemo);
        // The placeholder counts as offline in its group.
        QCOMPARE(groups[0]->offlineCount(), 1);
        QCOMPARE(groups[0]->onlineCount(), 0);
    }

    void createGroupNamesIgnoreCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("created");
        // Names that match ignoring case are refused: hasGroup reports them as present and
        // createGroup returns nullptr.
        QTest::newRow("lower case") << "stage" << false;
        QTest::newRow("upper case") << "STAGE" << false;
        QTest::newRow("same") << "Stage" << false;
        QTest::newRow("longer") << "Stage 2" << true;
        QTest::newRow("other") << "Foyer" << true;
    }
    void createGroupNamesIgnoreCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, created);
        GroupManager manager;
        Group* stage = manager.createGroup("Stage");
        QVERIFY(stage);
        QCOMPARE(manager.hasGroup(name), !created);
        Group* group = manager.createGroup(name);
        QCOMPARE(group != nullptr, created);
        QCOMPARE(manager.groups().size(), created ? 2 : 1);
        if (group) {
            QCOMPARE(manager.groups().last(), group);
            // A new group is enabled, a carbon copy and has a null description, with the caption
            // shown.
            QCOMPARE(describe(group->data()), name + "|1|1|<null>|||");
            QCOMPARE(group->caption(), QString("GROUP NAME"));
            QVERIFY(!group->showDemo());
        }
    }

    void deleteGroupKeepsOrder()
    {
        GroupManager manager;
        Group* a = manager.createGroup("A");
        Group* b = manager.createGroup("B");
        Group* c = manager.createGroup("C");
        // Deleting keeps the others in their order, and hasGroup no longer finds the name in any
        // case.
        manager.deleteGroup(b);
        QCOMPARE(manager.groups(), (QList<Group*>{a, c}));
        QVERIFY(!manager.hasGroup("b"));
        // The caller may still read the group it deleted.
        QCOMPARE(b->data().name, QString("B"));
        // Deleting a group a second time, or nullptr, changes nothing.
        manager.deleteGroup(b);
        manager.deleteGroup(nullptr);
        QCOMPARE(manager.groups(), (QList<Group*>{a, c}));
        // The name is free again, in any case.
        QVERIFY(manager.createGroup("b"));
    }

    // A renamed unit is renamed in every group that holds it, in memory; the file gets
    // it at the next save.
    void memberNamesFollowTheUnit()
    {
        // The unit R1 exists before the groups, so renaming it must reach the groups that hold it.
        Device* unit = DeviceManager::instance()->addDevice(member("R1", "Old"));
        DeviceManager::instance()->addDevice(member("R2", "Other"));
        QTemporaryDir dir;
        GroupManager manager;
        manager.setGroupFilePath(dir.filePath("groups.config"));
        GroupData both;
        both.name = "Both";
        both.deviceInfos << member("R2", "Other") << member("R1", "Old");
        GroupData other;
        other.name = "Other";
        other.deviceInfos << member("R2", "Other");
        manager.createGroup(both.name)->setData(both);
        manager.createGroup(other.name)->setData(other);
        manager.saveGroupFile();

        unit->setName("New");
        // Only the R1 member in Both is renamed; R2 members keep their names.
        QCOMPARE(describe(manager.groups()[0]->data()),
                 QString("Both|1|1|<null>|R2/Other/<null>,R1/New/<null>||"));
        QCOMPARE(describe(manager.groups()[1]->data()), QString("Other|1|1|<null>|R2/Other/<null>||"));

        QList<GroupData> stored;
        // Reading the file's payload back shows the old name until the next save.
        QVERIFY(GroupManager::readGroupPayload(storedPayload(manager.groupFilePath()), stored));
        QCOMPARE(stored[0].deviceInfos[1].name, QString("Old"));
        manager.saveGroupFile();
        QVERIFY(GroupManager::readGroupPayload(storedPayload(manager.groupFilePath()), stored));
        QCOMPARE(stored[0].deviceInfos[1].name, QString("New"));
    }

    // Save, then load in a new manager: the same groups.
    void roundTrip()
    {
        for (const char* mac : {"T1", "T2", "T3"})
            DeviceManager::instance()->addDevice(member(mac, mac, "127.0.0.1"));
        QTemporaryDir dir;
        const QString path = dir.filePath("groups.config");
        QStringList written;
        {
            // The scope destroys the first manager before the second one loads, so only the file
            // connects them.
            GroupManager manager;
            manager.setGroupFilePath(path);
            GroupData a;
            // Non-ASCII letters, quotes, an empty (not null) description and a two-line
            // description must all survive the file.
            a.name = QString::fromUtf8("Bühne \"Süd\"");
            a.description = "";
            a.deviceInfos << member("T1", "T1", "127.0.0.1") << member("T3", "T3", "127.0.0.1");
            a.m_exceptionSubjectLinkMap << "Output1Mute"
                                        << "Output2Mute";
            a.m_activeSubjectLinkMap << "InputLink";
            GroupData b;
            b.name = "Foyer";
            b.enabled = false;
            b.carbonCopy = false;
            b.description = "two\nlines";
            b.deviceInfos << member("T2", "T2", "127.0.0.1");
            manager.createGroup(a.name)->setData(a);
            manager.createGroup(b.name)->setData(b);
            // Captured before the save, to compare with what the new manager loads.
            written = describe(manager.groups().toVector());
            manager.saveGroupFile();
        }
        GroupManager reader;
        reader.setGroupFilePath(path);
        const QVector<Group*> loaded = reader.loadGroupFile();
        QCOMPARE(describe(loaded), written);
        // Loaded members resolve to the units already in DeviceManager, in file order.
        QCOMPARE(loaded[0]->devices(), (QList<Device*>{DeviceManager::instance()->findDevice("T1"),
                                                       DeviceManager::instance()->findDevice("T3")}));
        // A good load keeps nothing aside.
        QVERIFY(!QFile::exists(path + ".bad"));
    }
};

ZOR_TEST_MAIN(TestGroupManager)
#include "tst_groupmanager.moc"
