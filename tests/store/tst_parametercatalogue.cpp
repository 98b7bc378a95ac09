/*
 * Checks the parameter catalogue and subject store against figures written out by hand. These
 * cover key counts per section and per value type, the ordinal sort of keys, and a sample of keys
 * with type, default, Uid and access list. They also cover near-miss strings that must not
 * resolve, the forceSet keys, the one subject shared by three status keys, and the order in which
 * parameters are created. typeName and accessOf turn a subject's dynamic type and a key's list
 * membership into short strings, so table rows can be compared as text. Each test builds its own
 * SubjectStore, while ParameterCatalogue and UidTable are reached through their instances.
 */
#include "TestHelpers.h"
#include "TestMain.h"
#include "store/ParameterCatalogue.h"
#include "store/SubjectStore.h"
#include "store/UidTable.h"

#include <QSet>

using zortest::subjectValue;

namespace {

// Expected description of one key, written out from the parameter tables.
struct Row
{
    // Spelled exactly as the store holds it, blanks included, because lookups are by exact text.
    const char* key;
    const char* type; // int, uint, float, text16, text32
    // Written with the literal type of the subject's value (0u for uint, 0.0f for float, QString
    // for text), since it is compared with subjectValue().
    QVariant value;
    Uid uid;            // all zero: none
    const char* access; // "-", "in", "out"
};

// Tries each concrete subject type in turn; for a text subject the width comes from maxLength, so
// a 16-character limit gives "text16". Any other type yields an empty string, which matches no
// expected name.
QString typeName(const Subject* s)
{
    if (dynamic_cast<const ValueSubject<int>*>(s))
        return QStringLiteral("int");
    if (dynamic_cast<const ValueSubject<unsigned int>*>(s))
        return QStringLiteral("uint");
    if (dynamic_cast<const ValueSubject<float>*>(s))
        return QStringLiteral("float");
    if (auto* t = dynamic_cast<const StringSubject*>(s))
        return QStringLiteral("text%1").arg(t->maxLength);
    return QString();
}

// The input list is checked first, which is sound only because accessLists proves that no key is
// on both lists.
QString accessOf(const QString& key)
{
    if (SubjectStore::inputAccessKeys().contains(key))
        return QStringLiteral("in");
    if (SubjectStore::outputAccessKeys().contains(key))
        return QStringLiteral("out");
    return QStringLiteral("-");
}

} // namespace

class TestParameterCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void countsBySection_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("withoutUid");
        // Each row holds a section number, its key count and how many of those keys have
        // UidKind::None. The key counts sum to 696 (5+5+32+20+340+20+24+6+12+3+9+4+6+210), the
        // same total that countsByType checks.
        const int rows[14][3] = {{1, 5, 4},  {2, 5, 0},  {3, 32, 8}, {4, 20, 4},    {5, 340, 132},
                                 {6, 20, 8}, {7, 24, 0}, {8, 6, 2},  {9, 12, 2},    {10, 3, 0},
                                 {11, 9, 0}, {12, 4, 4}, {13, 6, 1}, {14, 210, 205}};
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("section %1").arg(r[0]))) << r[0] << r[1] << r[2];
    }
    void countsBySection()
    {
        QFETCH(int, section);
        QFETCH(int, keys);
        QFETCH(int, withoutUid);
        int n = 0, none = 0;
        for (const ParameterDefinition& def : ParameterCatalogue::instance().parameters()) {
            if (def.section != section)
                continue;
            ++n;
            if (def.uidKind == UidKind::None)
                ++none;
        }
        QCOMPARE(n, keys);
        QCOMPARE(none, withoutUid);
    }

    void countsByType()
    {
        SubjectStore store;
        // The store counts keys, not subjects.
        QCOMPARE(store.size(), 696);
        QHash<QString, int> byType;
        QSet<const Subject*> distinct;
        // Counts are per key, so the one subject shared by three keys is counted three times in
        // byType.
        for (const QString& key : SubjectStore::keys()) {
            const Subject* s = store.subject(key);
            QVERIFY2(s, qPrintable(key));
            ++byType[typeName(s)];
            distinct.insert(s);
        }
        QCOMPARE(SubjectStore::keys().size(), 696);
        // Three keys share one subject, so 696 keys give 694 distinct subjects.
        QCOMPARE(distinct.size(), 694);
        // The five type counts add up to 696, so no key has a type that typeName cannot name.
        QCOMPARE(byType.value("float"), 226);
        QCOMPARE(byType.value("int"), 225);
        QCOMPARE(byType.value("uint"), 116);
        QCOMPARE(byType.value("text16"), 21);
        QCOMPARE(byType.value("text32"), 108);
        QCOMPARE(ParameterCatalogue::instance().subjectCount(), 694);
    }

    void keysAreSortedOrdinally()
    {
        const QStringList& keys = SubjectStore::keys();
        // QString's operator< compares UTF-16 code units, so this proves an ordinal order; because
        // the test is strict, it also rules out duplicate keys. A blank sorts before letters, as
        // in "NetworkConfigure IPAddress".
        for (int i = 1; i < keys.size(); ++i)
            QVERIFY2(keys.at(i - 1) < keys.at(i), qPrintable(keys.at(i)));
    }

    void sampleKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("access");
        // A default Uid is all zero and stands for "no Uid"; it is compared through toString().
        const Uid none;
        const Row rows[] = {
            {"DeviceName", "text16", QString(), Uid(27, 0, 0, 0), "-"},
            {"DeviceID", "text32", QString(), none, "-"},
            {"LockUnit", "uint", 0u, Uid(19, 0, 0, 1), "-"},
            {"Temperature", "int", 0, Uid(22, 0, 0, 0), "-"},
            {"Analog2LevelControl1", "float", 0.0f, Uid(6, 0, 1, 0), "in"},
            {"Aes2Level1", "float", -80.0f, none, "-"},
            {"Analog1Level2", "float", -64.0f, none, "-"},
            {"Aes1Channel2Name", "text16", QString(), Uid(6, 1, 2, 2), "-"},
            {"Aes2Mute2", "uint", 0u, Uid(6, 1, 3, 1), "in"},
            {"Input1Level", "float", -46.0f, none, "-"},
            {"Input2Mute", "uint", 0u, Uid(7, 1, 0, 1), "-"},
            {"Input1Name", "text16", QString(), Uid(7, 0, 0, 3), "-"},
            {"Output2LevelControl", "float", 0.0f, Uid(13, 1, 0, 0), "-"},
            {"Output1Level", "float", -40.0f, none, "-"},
            {"Output2PhaseToggle", "uint", 0u, Uid(13, 1, 0, 2), "out"},
            {"Output2Name", "text16", QString(), Uid(13, 1, 0, 4), "-"},
            {"InputLink", "uint", 0u, Uid(7, 0, 0, 2), "in"},
            {"OutputLink", "uint", 0u, Uid(13, 0, 0, 3), "out"},
            {"InputEQ2Edit3frequency", "int", 250, Uid(8, 1, 3, 2), "in"},
            {"OutputEQ1Edit6frequency", "int", 2500, Uid(14, 0, 6, 2), "out"},
            {"OutputEQ2Edit9dBgain", "float", 0.0f, Uid(14, 1, 9, 3), "out"},
            {"InputEQ1Edit0qFactor", "float", 0.7f, Uid(8, 0, 0, 4), "in"},
            {"InputEQ1Edit0qValueMin", "float", 0.2f, none, "-"},
            {"OutputEQ2Edit9qValueMax", "float", 25.0f, none, "-"},
            {"OutputEQ1Edit4isBandwidth", "uint", 0u, none, "-"},
            {"InputEQ1Delay", "float", 0.0f, Uid(9, 0, 0, 1), "in"},
            {"OutputEQ2DelayType", "int", 0, Uid(15, 1, 0, 0), "out"},
            {"OutputEQ1EditingIndex", "int", 0, none, "out"},
            {"InputEQ2Output1Level", "float", 0.0f, none, "-"},
            {"XOverEdit1frequency", "int", 20001, Uid(12, 0, 1, 2), "out"},
            {"XOverEdit2frequency", "int", 19, Uid(12, 1, 0, 2), "out"},
            {"XOverEdit3bandpassType", "int", 1, none, "-"},
            {"XOverOutput2Limiter", "float", 0.0f, none, "-"},
            {"Input1CompressorTreshold", "float", 24.0f, Uid(10, 0, 0, 0), "in"},
            {"Output2CompressorRatio", "float", 5.0f, Uid(16, 1, 0, 4), "out"},
            {"Output1CompressorHoldTime", "int", 10, Uid(16, 0, 0, 2), "out"},
            {"Input1RMSLimiterReleaseTime", "int", 0, Uid(11, 0, 0, 1), "in"},
            {"Input2RMSLimiterLevel", "float", 0.0f, none, "in"},
            {"Output1LimiterVpkControl", "float", 98.0f, Uid(17, 0, 0, 0), "out"},
            {"Output2LimiterdBu", "float", 39.04f, Uid(17, 1, 0, 3), "out"},
            {"Output2LimiterWatt", "float", 1200.0f, Uid(17, 1, 0, 2), "out"},
            {"Output1LimiterLevel", "float", 0.0f, none, "out"},
            {"LockedAcessRights", "uint", 0xFFFFFFFFu, Uid(19, 0, 0, 8), "-"},
            {"AdminAccessRights", "uint", 0xFFFFFFFFu, Uid(19, 0, 2, 8), "-"},
            {"SetDeviceAdminModePassword", "text16", QString(), Uid(24, 0, 0, 1), "-"},
            {"DeveloperModePassword", "text16", QString(), Uid(24, 0, 1, 2), "-"},
            {"ChangeAdminModePasswordStatus", "int", -2, Uid(18, 0, 1, 1), "-"},
            {"NetworkConfigure IPAddress", "text32", QStringLiteral("0.0.0.0"), none, "-"},
            {"NetworkConfigure SubnetMask", "text32", QStringLiteral("255.255.255.0"), none, "-"},
            {"NetworkConfigure IsSendToDevice", "uint", 0u, none, "-"},
            {"CurrentModeTypeSubject", "int", 2, Uid(23, 0, 0, 0), "-"},
            {"DisplayMode", "uint", 0u, Uid(19, 0, 0, 0), "-"},
            {"LinkedDeviceIndex", "int", 0, none, "-"},
            {"PresetLockedAcessRights", "uint", 255u, Uid(21, 0, 0, 1), "-"},
            {"PresetDeveloperPassword", "text16", QString(), Uid(21, 0, 1, 0), "-"},
            {"CurrentPresetName", "text32", QStringLiteral("Empty"), none, "-"},
            {"PresetIndex57", "int", 56, none, "-"},
            {"Preset57Name", "text32", QStringLiteral("Empty"), none, "-"},
            {"PresetIndex100", "int", 99, none, "-"},
            {"RecallDevicePresetIndex", "int", 0, none, "-"},
        };
        // The key doubles as the data row name, so a failure names the key.
        for (const Row& r : rows)
            QTest::newRow(r.key) << QString::fromLatin1(r.key) << QString::fromLatin1(r.type) << r.value
                                 << r.uid.toString() << QString::fromLatin1(r.access);
    }
    void sampleKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QString, uid);
        QFETCH(QString, access);
        SubjectStore store;
        const Subject* s = store.subject(key);
        QVERIFY(s);
        QCOMPARE(typeName(s), type);
        QCOMPARE(subjectValue(s), value);
        // A key without a Uid must give a Uid whose text equals that of the all-zero one.
        QCOMPARE(UidTable::instance()->uidForKey(key).toString(), uid);
        QCOMPARE(accessOf(key), access);
    }

    void notKeys_data()
    {
        QTest::addColumn<QString>("text");
        // Each string is one step away from a real key: a changed spelling, a missing blank, a
        // different letter case, a band index of 10, or a preset number out of range or with a
        // leading zero.
        QTest::newRow("Threshold with h") << "Input1CompressorThreshold";
        QTest::newRow("locked rights with Access") << "LockedAccessRights";
        QTest::newRow("preset locked rights with Access") << "PresetLockedAccessRights";
        QTest::newRow("admin rights with Acess") << "AdminAcessRights";
        QTest::newRow("network without blank") << "NetworkConfigureIPAddress";
        QTest::newRow("lower case") << "devicename";
        QTest::newRow("band 10") << "InputEQ1Edit10frequency";
        QTest::newRow("preset 0") << "PresetIndex0";
        QTest::newRow("preset 101") << "Preset101Name";
        QTest::newRow("leading zero") << "Preset07Name";
        QTest::newRow("empty") << "";
    }
    void notKeys()
    {
        QFETCH(QString, text);
        SubjectStore store;
        QVERIFY(!store.subject(text));
        // An unknown key must give a null Uid rather than some other key's.
        QVERIFY(UidTable::instance()->uidForKey(text).isNull());
    }

    void forceSetKeys()
    {
        SubjectStore store;
        QStringList forced;
        for (const QString& key : SubjectStore::keys()) {
            const Subject* s = store.subject(key);
            bool force = false;
            // forceSet sits on each concrete subject type, so each cast is tried until one
            // matches.
            if (auto* v = dynamic_cast<const ValueSubject<int>*>(s))
                force = v->forceSet;
            else if (auto* v = dynamic_cast<const ValueSubject<unsigned int>*>(s))
                force = v->forceSet;
            else if (auto* v = dynamic_cast<const ValueSubject<float>*>(s))
                force = v->forceSet;
            else if (auto* v = dynamic_cast<const StringSubject*>(s))
                force = v->forceSet;
            if (force)
                forced << key;
        }
        // Keys are walked in sorted order, so the expected list is sorted too, and these four must
        // be the only forced keys.
        QCOMPARE(forced, QStringList({"LockUnit", "RecallDevicePresetIndex", "StoreOnDevicePresetIndex",
                                      "StoreOnDevicePresetName"}));
    }

    void sharedStatusSubject()
    {
        SubjectStore store;
        // The three status keys resolve to one object, whose own key is the developer one.
        Subject* user = store.subject("ChangeUserModePasswordStatus");
        QVERIFY(user);
        QCOMPARE(store.subject("ChangeAdminModePasswordStatus"), user);
        QCOMPARE(store.subject("ChangeDeveloperModePasswordStatus"), user);
        QCOMPARE(user->key(), QStringLiteral("ChangeDeveloperModePasswordStatus"));
        // A write through one key is read back through the other two, because they share a
        // subject.
        store.setIntValue("ChangeUserModePasswordStatus", 0);
        QCOMPARE(store.intValue("ChangeAdminModePasswordStatus"), 0);
        QCOMPARE(store.intValue("ChangeDeveloperModePasswordStatus"), 0);
        // Every other subject carries its own key.
        for (const QString& key : SubjectStore::keys())
            if (!key.startsWith(QLatin1String("Change")))
                QCOMPARE(store.subject(key)->key(), key);
    }

    void accessLists()
    {
        const QStringList& in = SubjectStore::inputAccessKeys();
        const QStringList& out = SubjectStore::outputAccessKeys();
        // Building a set from the input list keeps its size at 143, which shows that the list has
        // no duplicates.
        QCOMPARE(in.size(), 143);
        QCOMPARE(out.size(), 145);
        QCOMPARE(QSet<QString>(in.begin(), in.end()).size(), 143);
        for (const QString& key : in)
            QVERIFY2(!out.contains(key), qPrintable(key));
        // Input band keys: five per band of both input blocks; the editing
        // state of the bands is on neither list.
        QVERIFY(in.contains("InputEQ2Edit9isSumEnable"));
        QVERIFY(!in.contains("InputEQ2Edit9isBandwidth"));
        // Level meters, mutes, level controls and the crossover band type are on neither list.
        QVERIFY(!in.contains("InputEQ1Output1Level"));
        QVERIFY(!in.contains("Input1Mute"));
        QVERIFY(!out.contains("Output1Mute"));
        QVERIFY(!out.contains("Output1LevelControl"));
        QVERIFY(!out.contains("XOverEdit0bandpassType"));
        QVERIFY(!out.contains("XOverOutput1Level"));
    }

    void creationOrder()
    {
        // parameters() is in creation order, unlike the sorted SubjectStore::keys().
        const QVector<ParameterDefinition>& p = ParameterCatalogue::instance().parameters();
        QStringList head;
        for (int i = 0; i < 16; ++i)
            head << p.at(10 + i).key;
        // The analog block from index 10 is grouped by field, not by channel: all level controls,
        // then levels, then names, then mutes, two channels per unit each.
        QCOMPARE(head, QStringList({"Analog1LevelControl1", "Analog1LevelControl2", "Analog2LevelControl1",
                                    "Analog2LevelControl2", "Analog1Level1", "Analog1Level2", "Analog2Level1",
                                    "Analog2Level2", "Analog1Channel1Name", "Analog1Channel2Name",
                                    "Analog2Channel1Name", "Analog2Channel2Name", "Analog1Mute1",
                                    "Analog1Mute2", "Analog2Mute1", "Analog2Mute2"}));
        // 10 + 16 = 26: the AES block starts right after the sixteen analog keys.
        QCOMPARE(p.at(26).key, QStringLiteral("Aes1LevelControl1"));
        QCOMPARE(p.at(42).key, QStringLiteral("Input1LevelControl"));
        QCOMPARE(p.at(56).key, QStringLiteral("Output1PhaseToggle"));
        QCOMPARE(p.at(58).key, QStringLiteral("Output1Name"));
        QCOMPARE(p.at(61).key, QStringLiteral("OutputLink"));
        QCOMPARE(p.at(62).key, QStringLiteral("InputEQ1Edit0frequency"));
        // The first input EQ block's band keys take 80 places from index 62, with EditingIndex
        // next; the second block starts 85 places after index 62.
        QCOMPARE(p.at(62 + 80).key, QStringLiteral("InputEQ1EditingIndex"));
        QCOMPARE(p.at(62 + 85).key, QStringLiteral("InputEQ2Edit0frequency"));
        QCOMPARE(p.last().key, QStringLiteral("RecallDevicePresetIndex"));
        // The list ends with PresetIndex100, Preset100Name and RecallDevicePresetIndex, in that
        // order.
        QCOMPARE(p.at(p.size() - 3).key, QStringLiteral("PresetIndex100"));
        QCOMPARE(p.at(p.size() - 2).key, QStringLiteral("Preset100Name"));
    }
};

ZOR_TEST_MAIN(TestParameterCatalogue)
#include "tst_parametercatalogue.moc"
