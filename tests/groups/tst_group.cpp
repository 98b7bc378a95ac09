/*
 * Tests how Group and AllUnitsGroup count member units taken from the process-wide DeviceManager
 * list. unitWithState registers a unit and sets its status flags, and both counts() overloads
 * render figures into the same string, so each QCOMPARE shows every figure at once. Units stay in
 * the shared list across tests, so the first test must run while the list is empty and later tests
 * make their macs unique. Qt runs the slots in declaration order, which keeps that first test
 * first.
 */
#include "TestMain.h"
#include "groups/model/AllUnitsGroup.h"
#include "groups/model/Group.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

namespace {

// A unit in the process-wide list, its state written as flags: o online, 1 output 1
// muted, 2 output 2 muted, p powered off, d demo unit.
Device* unitWithState(const QString& mac, const QString& flags)
{
    DeviceInfo info;
    info.mac = mac;
    info.name = mac;
    info.isDemo = flags.contains('d');
    // The status is set on the registered Device after adding it, so the group sees these flags
    // when it looks the unit up.
    Device* unit = DeviceManager::instance()->addDevice(info);
    unit->status().online = flags.contains('o');
    unit->status().output1Mute = flags.contains('1');
    unit->status().output2Mute = flags.contains('2');
    unit->status().isPowerOff = flags.contains('p');
    return unit;
}

// The expected figures for one group, in the order counts() prints them.
struct Counts
{
    int devices, online, offline, muted, poweredOff;
    bool allMuted, allPoweredOff;
};

QString counts(const Group& g)
{
    return QStringLiteral("units %1 online %2 offline %3 muted %4 off %5 allMuted %6 allOff %7")
        .arg(g.deviceCount())
        .arg(g.onlineCount())
        .arg(g.offlineCount())
        .arg(g.mutedCount())
        .arg(g.poweredOffCount())
        .arg(int(g.allMuted()))
        .arg(int(g.allPoweredOff()));
}

QString counts(const Counts& c)
{
    return QStringLiteral("units %1 online %2 offline %3 muted %4 off %5 allMuted %6 allOff %7")
        .arg(c.devices)
        .arg(c.online)
        .arg(c.offline)
        .arg(c.muted)
        .arg(c.poweredOff)
        .arg(int(c.allMuted))
        .arg(int(c.allPoweredOff));
}

} // namespace

class TestGroup : public QObject
{
    Q_OBJECT
private slots:
    // First, while the unit list holds nothing else.
    void allUnitsGroupAndDemoUnits()
    {
        // Requires an empty list; any unit added earlier in the process breaks the demo checks
        // below.
        QVERIFY(DeviceManager::instance()->devices().isEmpty());
        AllUnitsGroup all;
        QCOMPARE(all.data().name, QString("All Units"));
        QVERIFY(all.data().enabled);
        QVERIFY(all.data().carbonCopy);
        QCOMPARE(all.caption(), QString("ALL UNITS"));

        const QList<Device*> units = DeviceManager::instance()->devices();
        // Creating the first AllUnitsGroup put exactly the two demo units into the list.
        QCOMPARE(units.size(), 2);
        const struct
        {
            const char* name;
            quint16 type;
        } demos[] = {{"DemoOne", 1}, {"DemoTwo", 2}};
        for (int i = 0; i < 2; ++i) {
            const DeviceInfo& info = units[i]->info();
            QCOMPARE(info.mac, QString(demos[i].name));
            QCOMPARE(info.name, QString(demos[i].name));
            QCOMPARE(info.ip, QString(demos[i].name));
            QCOMPARE(info.port, quint16(50168));
            QCOMPARE(info.deviceType, demos[i].type);
            QVERIFY(info.mode);
            QVERIFY(info.isDemo);
            QVERIFY(units[i]->status().online);
        }

        // Demo mode off: nothing shown; on: the two online demo units.
        QCOMPARE(counts(all), counts(Counts{0, 0, 0, 0, 0, true, true}));
        all.setShowDemo(true);
        QCOMPARE(counts(all), counts(Counts{2, 2, 0, 0, 0, false, false}));

        // Every unit of the list counts, also one added later and offline.
        unitWithState("AU1", "");
        // Two online demo units plus AU1, which has no flags and so is offline.
        QCOMPARE(counts(all), counts(Counts{3, 2, 1, 0, 0, false, false}));
        all.setShowDemo(false);
        // Hiding demos leaves only AU1.
        QCOMPARE(counts(all), counts(Counts{1, 0, 1, 0, 0, false, false}));

        // A second all-units group finds the demo units already there.
        AllUnitsGroup again;
        // Still three, so the second group did not add the demo units again.
        QCOMPARE(DeviceManager::instance()->devices().size(), 3);
    }

    void userGroupCounts_data()
    {
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no unit") << QStringList() << counts(Counts{0, 0, 0, 0, 0, true, true});
        QTest::newRow("online and offline")
            << QStringList{"o", "", "o"} << counts(Counts{3, 2, 1, 0, 0, false, false});
        // A unit counts as muted only with both outputs muted, so only "o12" counts: muted 1.
        QTest::newRow("one output muted is not muted")
            << QStringList{"o1", "o2", "o12"} << counts(Counts{3, 3, 0, 1, 0, false, false});
        QTest::newRow("all muted") << QStringList{"o12", "12"} << counts(Counts{2, 1, 1, 2, 0, true, false});
        QTest::newRow("powered off counts online by its own flag")
            << QStringList{"op", "p"} << counts(Counts{2, 1, 1, 0, 2, false, true});
        QTest::newRow("demo units hidden")
            << QStringList{"od12p", "o"} << counts(Counts{1, 1, 0, 0, 0, false, false});
        QTest::newRow("only demo units")
            << QStringList{"od", "d12"} << counts(Counts{0, 0, 0, 0, 0, true, true});
    }
    void userGroupCounts()
    {
        QFETCH(QStringList, units);
        QFETCH(QString, expected);
        GroupData data;
        data.name = QTest::currentDataTag();
        for (int i = 0; i < units.size(); ++i) {
            // The data tag in the mac keeps rows apart in the shared list, for example "all
            // muted-0".
            const QString mac = QStringLiteral("%1-%2").arg(QTest::currentDataTag()).arg(i);
            unitWithState(mac, units[i]);
            DeviceInfo info;
            info.mac = mac;
            // The member carries only the mac, so the group must find the registered Device by it.
            data.deviceInfos << info;
        }
        Group group;
        group.setData(data);
        // devices() holds demo members too; only the counts leave them out.
        QCOMPARE(group.devices().size(), units.size());
        QCOMPARE(counts(group), expected);
    }

    // The member units are looked up once, by setData, in member order.
    void membersFollowSetData()
    {
        Device* a = unitWithState("SD-A", "o");
        Device* b = unitWithState("SD-B", "");
        GroupData data;
        data.name = "G";
        for (const char* mac : {"SD-B", "SD-A"}) {
            DeviceInfo info;
            info.mac = mac;
            data.deviceInfos << info;
        }
        Group group;
        group.setData(data);
        QCOMPARE(group.devices(), (QList<Device*>{b, a}));
        // A unit added after setData does not join the group.
        unitWithState("SD-C", "o");
        QCOMPARE(group.devices(), (QList<Device*>{b, a}));
        data.deviceInfos.removeFirst();
        // Only a new setData rebuilds the member list.
        group.setData(data);
        QCOMPARE(group.devices(), QList<Device*>{a});
    }
};

ZOR_TEST_MAIN(TestGroup)
#include "tst_group.moc"
