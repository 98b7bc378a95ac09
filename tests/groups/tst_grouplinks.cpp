/*
 * Checks which other units a change of one key on a unit reaches through its groups. The table
 * rows build groups from GroupSetup values and register their members in the shared DeviceManager
 * singleton. The test then asks GroupManager for the link records and the linked devices of unit
 * U1. Each record is checked for shape: never U1 itself, one per device, no repeated keys. A
 * separate case checks GroupData::linkedKeys on its own, with no manager or units.
 */
#include "TestMain.h"
#include "groups/model/Group.h"
#include "groups/model/GroupLinkInfo.h"
#include "groups/model/GroupManager.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <algorithm>

namespace {

// One group of the table: members by unit name (U1 is the unit asked about), flags and
// key lists.
struct GroupSetup
{
    QStringList members;
    // True links every catalogue key except the exceptions and ignores links; false links only the
    // keys in links and ignores exceptions, as the rows "carbon copy ignores its links" and
    // "advanced ignores its exceptions" show.
    bool carbonCopy = true;
    bool enabled = true;
    QStringList links;
    QStringList exceptions;
};

// An enabled carbon-copy group with no links; only the exceptions can narrow it.
GroupSetup copyAll(const QStringList& members, const QStringList& exceptions = {})
{
    return GroupSetup{members, true, true, {}, exceptions};
}

// An enabled group that is not a carbon copy, with no exceptions, so only the listed keys are
// linked.
GroupSetup advanced(const QStringList& members, const QStringList& links)
{
    return GroupSetup{members, false, true, links, {}};
}

// Takes the setup by value, so the caller's value keeps enabled set.
GroupSetup disabled(GroupSetup setup)
{
    setup.enabled = false;
    return setup;
}

// The MAC is derived from the name, and mergedRecord expects two calls with the same name to give
// the same Device, so a name stands for one unit across all rows.
Device* unit(const QString& name)
{
    DeviceInfo info;
    info.mac = QStringLiteral("LINK-") + name;
    info.name = name;
    return DeviceManager::instance()->addDevice(info);
}

} // namespace

// Lets QList<GroupSetup> be used as a QTest column type.
Q_DECLARE_METATYPE(GroupSetup)

class TestGroupLinks : public QObject
{
    Q_OBJECT
private slots:
    // Which units a change of one key made for U1 reaches, and the group-wide list of U1.
    void linkRules_data()
    {
        // The records column is the number of GroupLinkInfo entries for U1: one per other unit
        // sharing an enabled group with it, whether or not the key reaches that unit.
        QTest::addColumn<QList<GroupSetup>>("groups");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("receivers"); // sorted
        QTest::addColumn<QStringList>("linkedDevices");
        QTest::addColumn<int>("records");

        const QStringList u12{"U1", "U2"};
        // With no group, linkedDevices still returns U1 itself and there are no records.
        QTest::newRow("no group") << QList<GroupSetup>() << "Output1Mute" << QStringList()
                                  << QStringList{"U1"} << 0;
        QTest::newRow("group without the unit") << QList<GroupSetup>{copyAll({"U2", "U3"})} << "Output1Mute"
                                                << QStringList() << QStringList{"U1"} << 0;
        QTest::newRow("carbon copy, linkable key")
            << QList<GroupSetup>{copyAll({"U1", "U2", "U3"})} << "Output1Mute" << QStringList{"U2", "U3"}
            << QStringList{"U1", "U2", "U3"} << 2;
        // The excepted key reaches nobody, yet U2 still gets a record, so records count shared
        // units, not reached ones.
        QTest::newRow("carbon copy, excepted key")
            << QList<GroupSetup>{copyAll(u12, {"Output1Mute"})} << "Output1Mute" << QStringList()
            << QStringList{"U1", "U2"} << 1;
        QTest::newRow("carbon copy, other key than the exception")
            << QList<GroupSetup>{copyAll(u12, {"Output1Mute"})} << "Output2Mute" << QStringList{"U2"}
            << QStringList{"U1", "U2"} << 1;
        QTest::newRow("carbon copy ignores its links")
            << QList<GroupSetup>{GroupSetup{u12, true, true, {"Output1Mute"}, {"Output1Mute"}}}
            << "Output1Mute" << QStringList() << QStringList{"U1", "U2"} << 1;
        // A carbon copy reaches even a key outside the catalogue, while the advanced row below
        // does not.
        QTest::newRow("carbon copy, key outside the catalogue")
            << QList<GroupSetup>{copyAll(u12)} << "StoreOnDevicePresetIndex" << QStringList{"U2"}
            << QStringList{"U1", "U2"} << 1;
        QTest::newRow("advanced, listed key")
            << QList<GroupSetup>{advanced(u12, {"Output1Mute"})} << "Output1Mute" << QStringList{"U2"}
            << QStringList{"U1", "U2"} << 1;
        QTest::newRow("advanced, unlisted key")
            << QList<GroupSetup>{advanced(u12, {"Output1Mute"})} << "Output2Mute" << QStringList()
            << QStringList{"U1", "U2"} << 1;
        QTest::newRow("advanced ignores its exceptions")
            << QList<GroupSetup>{GroupSetup{u12, false, true, {"Output1Mute"}, {"Output1Mute"}}}
            << "Output1Mute" << QStringList{"U2"} << QStringList{"U1", "U2"} << 1;
        QTest::newRow("advanced, key outside the catalogue")
            << QList<GroupSetup>{advanced(u12, {"Output1Mute"})} << "StoreOnDevicePresetIndex"
            << QStringList() << QStringList{"U1", "U2"} << 1;
        QTest::newRow("disabled group") << QList<GroupSetup>{disabled(copyAll(u12))} << "Output1Mute"
                                        << QStringList() << QStringList{"U1"} << 0;
        // These keys are never passed on, even by a carbon copy, but the shared unit still counts
        // as linked.
        for (const char* key : {"DeviceName", "NetworkConfigure IPAddress", "NetworkConfigure IsManually",
                                "NetworkConfigure IsSendToDevice", "NetworkConfigure SubnetMask"}) {
            QTest::addRow("never linked: %s", key)
                << QList<GroupSetup>{copyAll(u12)} << key << QStringList() << QStringList{"U1", "U2"} << 1;
        }
        QTest::newRow("key names compared exactly")
            << QList<GroupSetup>{advanced(u12, {"Output1Mute"})} << "output1mute" << QStringList()
            << QStringList{"U1", "U2"} << 1;
        // One group's exception does not cancel another group's link; the record merges both
        // groups for U2 and the key reaches it.
        QTest::newRow("exception of one group, link of another: merged")
            << QList<GroupSetup>{copyAll(u12, {"Output1Mute"}), advanced(u12, {"Output1Mute"})}
            << "Output1Mute" << QStringList{"U2"} << QStringList{"U1", "U2"} << 1;
        // The advanced group alone would not reach this key; sharing a carbon-copy group as well
        // makes the merged record link everything.
        QTest::newRow("merged record keeps the carbon copy")
            << QList<GroupSetup>{advanced(u12, {"Output1Mute"}), copyAll(u12)} << "StoreOnDevicePresetIndex"
            << QStringList{"U2"} << QStringList{"U1", "U2"} << 1;
        // U2 shares only the carbon copy and U3 only the advanced group, which lists Output2Mute,
        // so Output1Mute reaches U2 alone.
        QTest::newRow("two groups, each its own rules")
            << QList<GroupSetup>{copyAll({"U2", "U1"}), advanced({"U1", "U3"}, {"Output2Mute"})}
            << "Output1Mute" << QStringList{"U2"} << QStringList{"U1", "U2", "U3"} << 2;
        QTest::newRow("two groups, key linked by both")
            << QList<GroupSetup>{copyAll({"U2", "U1"}), advanced({"U1", "U3"}, {"Output2Mute"})}
            << "Output2Mute" << QStringList{"U2", "U3"} << QStringList{"U1", "U2", "U3"} << 2;
        QTest::newRow("disabled group beside an enabled one")
            << QList<GroupSetup>{disabled(copyAll({"U1", "U4"})), copyAll({"U3", "U1"})} << "Output1Mute"
            << QStringList{"U3"} << QStringList{"U1", "U3"} << 1;
        // Order of first appearance: U1 first, then U3 from G1, then U2 from G2, U3 skipped as
        // already listed, then U4, giving U1, U3, U2, U4.
        QTest::newRow("linked devices in group order, each once")
            << QList<GroupSetup>{copyAll({"U3", "U1"}), copyAll({"U2", "U3", "U1", "U4"})} << "Output1Mute"
            << QStringList{"U2", "U3", "U4"} << QStringList{"U1", "U3", "U2", "U4"} << 3;
    }
    void linkRules()
    {
        QFETCH(QList<GroupSetup>, groups);
        QFETCH(QString, key);
        QFETCH(QStringList, receivers);
        QFETCH(QStringList, linkedDevices);
        QFETCH(int, records);

        // A fresh manager per row, holding groups named G1, G2 and so on in table order.
        GroupManager manager;
        int n = 0;
        for (const GroupSetup& setup : groups) {
            GroupData data;
            data.name = QStringLiteral("G%1").arg(++n);
            data.enabled = setup.enabled;
            data.carbonCopy = setup.carbonCopy;
            data.m_activeSubjectLinkMap = setup.links;
            data.m_exceptionSubjectLinkMap = setup.exceptions;
            for (const QString& name : setup.members)
                data.deviceInfos << unit(name)->info();
            // setData replaces the fresh group's data with the row's, keeping the same name.
            manager.createGroup(data.name)->setData(data);
        }
        // Fetched after the groups exist; it is the same Device the groups hold as their member
        // U1.
        Device* u1 = unit("U1");

        const QList<GroupLinkInfo> infos = manager.linkInfos(u1);
        QCOMPARE(infos.size(), records);
        QStringList reached;
        QList<Device*> seen;
        for (const GroupLinkInfo& info : infos) {
            // No record may point back at U1, and no device may get two records.
            QVERIFY(info.device != u1);
            QVERIFY(!seen.contains(info.device));
            seen << info.device;
            QStringList keys = info.keys;
            // removeDuplicates returns how many it removed, so 0 means the record's keys were
            // already unique; a copy is needed because info is const.
            QCOMPARE(keys.removeDuplicates(), 0);
            if (info.isItemLinked(key))
                reached << info.device->info().name;
        }
        // Records may come in any order, so the reached names are sorted to match the sorted
        // receivers column.
        std::sort(reached.begin(), reached.end());
        QCOMPARE(reached, receivers);

        QStringList linked;
        // Unlike the receivers, linkedDevices is compared in its exact order.
        for (const Device* d : manager.linkedDevices(u1))
            linked << d->info().name;
        QCOMPARE(linked, linkedDevices);
    }

    // The records hold the union of the shared groups' keys.
    void mergedRecord()
    {
        GroupManager manager;
        GroupData advancedGroup;
        advancedGroup.name = "Adv";
        advancedGroup.carbonCopy = false;
        // Output1Mute is listed twice here, yet the record holds it once; the keys keep first-seen
        // order across Adv, then Adv 2.
        advancedGroup.m_activeSubjectLinkMap = QStringList{"Output1Mute", "InputLink", "Output1Mute"};
        advancedGroup.deviceInfos << unit("M1")->info() << unit("M2")->info();
        // The copy keeps the same members, so M1 and M2 share two groups but get a single record.
        GroupData second = advancedGroup;
        second.name = "Adv 2";
        second.m_activeSubjectLinkMap = QStringList{"OutputLink", "InputLink"};
        manager.createGroup(advancedGroup.name)->setData(advancedGroup);
        manager.createGroup(second.name)->setData(second);

        const QList<GroupLinkInfo> infos = manager.linkInfos(unit("M1"));
        QCOMPARE(infos.size(), 1);
        QCOMPARE(infos[0].device, unit("M2"));
        QVERIFY(!infos[0].linkAll);
        QCOMPARE(infos[0].keys, (QStringList{"Output1Mute", "InputLink", "OutputLink"}));
    }

    void linkedKeys_data()
    {
        QTest::addColumn<bool>("carbonCopy");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("exceptions");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        // A carbon copy yields the whole catalogue (246 keys here) whatever its links say, so Foo
        // is absent.
        QTest::newRow("carbon copy: the whole catalogue")
            << true << QStringList{"Foo"} << QStringList() << 246
            << QStringList{"Input1LevelControl", "OutputEQ2Delay"} << QStringList{"Foo"};
        // Only two of the three exceptions are catalogue keys: 246 - 2 = 244, and NotAKey removes
        // nothing.
        QTest::newRow("carbon copy less the exceptions")
            << true << QStringList() << QStringList{"Output1Mute", "InputLink", "NotAKey"} << 244
            << QStringList{"Output2Mute"} << QStringList{"Output1Mute", "InputLink"};
        // The links come back as stored, including Foo, which is not in the catalogue, and the
        // exception is ignored.
        QTest::newRow("advanced: the links as they are")
            << false << QStringList{"Foo", "Output1Mute"} << QStringList{"Output1Mute"} << 2
            << QStringList{"Foo", "Output1Mute"} << QStringList{"Input1LevelControl"};
    }
    void linkedKeys()
    {
        QFETCH(bool, carbonCopy);
        QFETCH(QStringList, links);
        QFETCH(QStringList, exceptions);
        QFETCH(int, count);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        GroupData data;
        data.carbonCopy = carbonCopy;
        data.m_activeSubjectLinkMap = links;
        data.m_exceptionSubjectLinkMap = exceptions;
        // linkedKeys needs only the GroupData itself, with no manager or units.
        const QStringList keys = data.linkedKeys();
        QCOMPARE(keys.size(), count);
        for (const QString& key : present)
            QVERIFY2(keys.contains(key), qPrintable(key));
        for (const QString& key : absent)
            QVERIFY2(!keys.contains(key), qPrintable(key));
    }
};

ZOR_TEST_MAIN(TestGroupLinks)
#include "tst_grouplinks.moc"
