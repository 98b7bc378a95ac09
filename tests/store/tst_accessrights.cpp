/*
 * Checks the access-rights word at two levels: the bit-to-permission getters of AccessRights, and
 * AccessRightsResolver, which picks the locked, user or admin word from an AccessRightsSource by
 * mode and lock state. The resolver tests show three things: a lock overrides every mode, the
 * resolver caches its result so source changes appear only after update(), and without a source it
 * stays unlocked with no rights.
 */
#include "TestMain.h"
#include "store/AccessRightsResolver.h"

class TestAccessRights : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a bit number with the getter that bit must drive; bits 2, 3 and 6 have no
    // getter here and are not checked.
    void bitTests_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("test");
        QTest::newRow("load presets") << 0 << "canLoadPresets";
        QTest::newRow("save presets") << 1 << "canSavePresets";
        QTest::newRow("change locked rights") << 4 << "canChangeLockedAccessRights";
        QTest::newRow("change unit name") << 5 << "canChangeUnitName";
        QTest::newRow("change unit config") << 7 << "canChangeUnitConfig";
        QTest::newRow("load empty preset") << 8 << "canLoadEmptyPreset";
        QTest::newRow("upgrade firmware") << 9 << "canUpgradeFirmware";
        QTest::newRow("change user rights") << 10 << "canChangeUserAccessRights";
    }
    void bitTests()
    {
        QFETCH(int, bit);
        QFETCH(QString, test);
        // Evaluates every getter once, so a row can check that exactly one answer differs from all
        // the others.
        const auto tests = [](const AccessRights& r) {
            return QMap<QString, bool>{{"canLoadPresets", r.canLoadPresets()},
                                       {"canSavePresets", r.canSavePresets()},
                                       {"canChangeLockedAccessRights", r.canChangeLockedAccessRights()},
                                       {"canChangeUnitName", r.canChangeUnitName()},
                                       {"canChangeUnitConfig", r.canChangeUnitConfig()},
                                       {"canLoadEmptyPreset", r.canLoadEmptyPreset()},
                                       {"canUpgradeFirmware", r.canUpgradeFirmware()},
                                       {"canChangeUserAccessRights", r.canChangeUserAccessRights()}};
        };
        // For bit 4, only holds 0x10 and allBut holds 0xFFFFFFEF; the first must make only
        // canChangeLockedAccessRights true, the second must make only it false.
        AccessRights only;
        only.setRights(1u << bit);
        AccessRights allBut;
        allBut.setRights(~(1u << bit));
        const auto onlyResults = tests(only);
        const auto allButResults = tests(allBut);
        for (auto it = onlyResults.begin(); it != onlyResults.end(); ++it) {
            QCOMPARE(it.value(), it.key() == test);
            QCOMPARE(allButResults.value(it.key()), it.key() != test);
        }
    }

    // resolver() sets the source words to locked 0x21, user 0x0F and admin 0x4F0, so each expected
    // value names the word that must win. Modes 2 and 5 give all bits, and a lock overrides any
    // mode and clears every mode predicate.
    void resolver_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<uint>("effective");
        QTest::addColumn<QString>("modeTest"); // which of user/admin/developer is true, or none
        QTest::newRow("user") << 0 << false << 0x0Fu << "user";
        QTest::newRow("admin") << 1 << false << 0x4F0u << "admin";
        QTest::newRow("developer") << 2 << false << 0xFFFFFFFFu << "developer";
        QTest::newRow("unknown mode counts as developer rights") << 5 << false << 0xFFFFFFFFu << "none";
        QTest::newRow("locked user") << 0 << true << 0x21u << "none";
        QTest::newRow("locked admin") << 1 << true << 0x21u << "none";
        QTest::newRow("locked developer") << 2 << true << 0x21u << "none";
    }
    void resolver()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(uint, effective);
        QFETCH(QString, modeTest);
        AccessRightsSource source;
        source.lockedAcessRights = 0x21;
        source.userAccessRights = 0x0F;
        source.adminAccessRights = 0x4F0;
        AccessRightsResolver r;
        r.setSource(&source);
        r.setMode(mode);
        r.setLocked(locked);
        // setLocked writes through to the source's lockUnit field as 1 or 0.
        QCOMPARE(source.lockUnit, locked ? 1u : 0u);
        QCOMPARE(r.rights(), effective);
        QCOMPARE(r.mode(), mode);
        QCOMPARE(r.isLocked(), locked);
        QCOMPARE(r.isUserMode(), modeTest == "user");
        QCOMPARE(r.isAdminMode(), modeTest == "admin");
        QCOMPARE(r.isDeveloperMode(), modeTest == "developer");
    }

    // In admin mode, 0x400 is bit 10 (canChangeUserAccessRights) and 0x001 is bit 0
    // (canLoadPresets), so each check shows which admin word the resolver still holds.
    void wordsChangeOnlyOnUpdate()
    {
        AccessRightsSource source;
        source.adminAccessRights = 0x400;
        AccessRightsResolver r;
        r.setSource(&source);
        r.setMode(ADMIN_MODE);
        QVERIFY(r.canChangeUserAccessRights());
        source.adminAccessRights = 0x001;
        QVERIFY(r.canChangeUserAccessRights());
        r.update();
        QVERIFY(!r.canChangeUserAccessRights());
        QVERIFY(r.canLoadPresets());
        // A lock flag written straight into the source also waits for update().
        source.lockUnit = 1;
        QCOMPARE(r.rights(), 0x001u);
        r.update();
        QCOMPARE(r.rights(), source.lockedAcessRights);
    }

    // Without a source the resolver reports no rights, and setLocked has nowhere to keep the flag,
    // so isLocked stays false.
    void withoutSource()
    {
        AccessRightsResolver r;
        r.setMode(USER_MODE);
        QVERIFY(!r.isLocked());
        QCOMPARE(r.rights(), 0u);
        r.setLocked(true);
        QVERIFY(!r.isLocked());
    }
};

ZOR_TEST_MAIN(TestAccessRights)
#include "tst_accessrights.moc"
