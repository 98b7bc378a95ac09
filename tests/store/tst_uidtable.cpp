/*
 * Checks the table that maps parameter key strings to four-part addresses, printed as {cmd,
 * channel, index, param}, in both directions. An address can carry a base key, a special key or
 * both, so keyForUid and specialKeyForUid are checked separately. Each is tried through the packed
 * command/channel word and through a Uid. Lookups are exact and case-sensitive: anything unknown
 * gives an empty key or the address printed as {0, 0, 0, 0}. The last test holds both lists
 * against the parameter catalogue, so a catalogue change also means updating the counts here.
 */
#include "TestMain.h"
#include "store/ParameterCatalogue.h"
#include "store/UidTable.h"

#include <QSet>

class TestUidTable : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a key with the address uidForKey must return. Keys outside both lists, a key
    // with one extra character and a lower-case spelling all come back as {0, 0, 0, 0}.
    void uidForKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("uid");
        QTest::newRow("input level control") << "Input1LevelControl"
                                             << "{7, 0, 0, 0}";
        QTest::newRow("eq band gain") << "InputEQ2Edit3dBgain"
                                      << "{8, 1, 3, 3}";
        QTest::newRow("crossover filter 2") << "XOverEdit2frequency"
                                            << "{12, 1, 0, 2}";
        QTest::newRow("rms limiter release") << "Input1RMSLimiterReleaseTime"
                                             << "{11, 0, 0, 1}";
        QTest::newRow("output compressor gain") << "Output2CompressordBgain"
                                                << "{16, 1, 0, 5}";
        QTest::newRow("status shared subject") << "ChangeDeveloperModePasswordStatus"
                                               << "{18, 0, 1, 2}";
        // DisplayMode and SyncDeviceSystemConfig share {19, 0, 0, 0}, one as a base key and one as
        // a special key, so each must still resolve from its own name.
        QTest::newRow("display mode") << "DisplayMode"
                                      << "{19, 0, 0, 0}";
        QTest::newRow("system config record") << "SyncDeviceSystemConfig"
                                              << "{19, 0, 0, 0}";
        QTest::newRow("whole state") << "SynDeviceInit"
                                     << "{25, 0, 0, 0}";
        QTest::newRow("meter has none") << "Input1Level"
                                        << "{0, 0, 0, 0}";
        QTest::newRow("network key has none") << "NetworkConfigure IPAddress"
                                              << "{0, 0, 0, 0}";
        QTest::newRow("no key") << "Input1LevelControlX"
                                << "{0, 0, 0, 0}";
        QTest::newRow("case differs") << "input1levelcontrol"
                                      << "{0, 0, 0, 0}";
    }
    void uidForKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, uid);
        // The comparison goes through toString, so a failure prints both addresses in the same
        // readable form.
        QCOMPARE(UidTable::instance()->uidForKey(key).toString(), uid);
    }

    // base is the expected keyForUid result and special the expected specialKeyForUid result; an
    // empty string means that lookup must find nothing.
    void keyForUid_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("special");
        QTest::newRow("tie-break") << 19 << 0 << 0 << 0 << "DisplayMode"
                                   << "SyncDeviceSystemConfig";
        QTest::newRow("meters") << 20 << 0 << 0 << 0 << ""
                                << "GainLevels";
        QTest::newRow("aes mute") << 6 << 1 << 3 << 1 << "Aes2Mute2"
                                  << "";
        QTest::newRow("no param 9") << 6 << 1 << 3 << 9 << ""
                                    << "";
        QTest::newRow("band 10") << 8 << 0 << 10 << 2 << ""
                                 << "";
        // The index is an int. 259 cut to a byte would be 3, yet the row expects no key, and -1
        // must not wrap to 255 either.
        QTest::newRow("index above a byte") << 8 << 0 << 259 << 2 << ""
                                            << "";
        QTest::newRow("negative index") << 8 << 0 << -1 << 2 << ""
                                        << "";
        QTest::newRow("channel 2") << 7 << 2 << 0 << 0 << ""
                                   << "";
        QTest::newRow("password status") << 18 << 0 << 1 << 1 << "ChangeAdminModePasswordStatus"
                                         << "";
        QTest::newRow("device password") << 24 << 0 << 1 << 2 << ""
                                         << "DeveloperModePassword";
        QTest::newRow("all zero") << 0 << 0 << 0 << 0 << ""
                                  << "";
        // Channel 7 with cmd 0 packs to 0x0700 = 1792, not to the word of cmd 7, so the two bytes
        // are not interchangeable.
        QTest::newRow("channel and cmd swapped") << 0 << 7 << 0 << 0 << ""
                                                 << "";
    }
    void keyForUid()
    {
        QFETCH(int, cmd);
        QFETCH(int, channel);
        QFETCH(int, index);
        QFETCH(int, param);
        QFETCH(QString, base);
        QFETCH(QString, special);
        const UidTable* t = UidTable::instance();
        const uint16_t cc = UidTable::cmdChannel(uint8_t(cmd), uint8_t(channel));
        // cmdChannel puts cmd in the low byte and channel in the high one: cmd 7 with channel 2
        // gives 7 | 512 = 519.
        QCOMPARE(cc, uint16_t(cmd | channel << 8));
        QCOMPARE(t->keyForUid(cc, index, uint8_t(param)), base);
        QCOMPARE(t->specialKeyForUid(cc, index, uint8_t(param)), special);
        // The same lookups made through a Uid must agree with the packed-word form.
        const Uid uid(uint8_t(cmd), uint8_t(channel), index, uint8_t(param));
        QCOMPARE(t->keyForUid(uid), base);
        QCOMPARE(t->specialKeyForUid(uid), special);
    }

    void specialList_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("uid");
        const char* const rows[13][2] = {
            {"NetworkConfigure", "{3, 0, 0, 0}"},
            {"GainLevels", "{20, 0, 0, 0}"},
            {"SyncDevicePreset", "{4, 0, 0, 0}"},
            {"SyncDeviceModes", "{2, 0, 0, 0}"},
            {"SyncDeviceSystemConfig", "{19, 0, 0, 0}"},
            {"SetDeviceUserModePassword", "{24, 0, 0, 0}"},
            {"SetDeviceAdminModePassword", "{24, 0, 0, 1}"},
            {"SetDeviceDeveloperModePassword", "{24, 0, 0, 2}"},
            {"UserModePassword", "{24, 0, 1, 0}"},
            {"AdminModePassword", "{24, 0, 1, 1}"},
            {"DeveloperModePassword", "{24, 0, 1, 2}"},
            {"SynDeviceVersion", "{1, 0, 0, 0}"},
            {"SynDeviceInit", "{25, 0, 0, 0}"},
        };
        // Each row is named by its key, so a failing special key is named in the test output.
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void specialList()
    {
        QFETCH(QString, key);
        QFETCH(QString, uid);
        const UidTable* t = UidTable::instance();
        // Each special key must survive the round trip: key to address, then address back to the
        // same special key.
        const Uid address = t->uidForKey(key);
        QCOMPARE(address.toString(), uid);
        const QString back = t->specialKeyForUid(address);
        QCOMPARE(back, key);
        // Only the system configuration record shares its address with a base key.
        QCOMPARE(t->keyForUid(address).isEmpty(), key != QLatin1String("SyncDeviceSystemConfig"));
    }

    void listsAgreeWithCatalogue()
    {
        const UidTable* t = UidTable::instance();
        // Fixed sizes: adding or removing an entry in either list fails here until the counts are
        // updated.
        QCOMPARE(t->baseEntries().size(), 320);
        QCOMPARE(t->specialEntries().size(), 13);
        QSet<QString> baseKeys;
        QSet<QString> addresses;
        for (const UidTableEntry& e : t->baseEntries()) {
            baseKeys.insert(e.key);
            addresses.insert(e.uid().toString());
            // Every base entry must be found again from its own packed word, index and param.
            QCOMPARE(t->keyForUid(e.cmdChannel(), e.index, e.param), e.key);
        }
        // Sets as large as the list show that no base key and no address occurs twice.
        QCOMPARE(baseKeys.size(), 320);
        QCOMPARE(addresses.size(), 320);
        int withoutAddress = 0;
        // A catalogue parameter must be in the base list exactly when its uidKind is Base. Keys
        // for which uidForKey gives a null address are counted along the way.
        for (const ParameterDefinition& def : ParameterCatalogue::instance().parameters()) {
            if (t->uidForKey(def.key).isNull())
                ++withoutAddress;
            QCOMPARE(baseKeys.contains(def.key), def.uidKind == UidKind::Base);
        }
        QCOMPARE(withoutAddress, 370);
    }

    // instance() must hand back the same object on every call.
    void singleton() { QCOMPARE(UidTable::instance(), UidTable::instance()); }
};

ZOR_TEST_MAIN(TestUidTable)
#include "tst_uidtable.moc"
