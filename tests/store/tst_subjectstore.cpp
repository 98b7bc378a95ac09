/*
 * Unit tests for SubjectStore, a keyed table of typed values (int, uint, float and text) for one
 * unit or for the user interface. The tests check the defaults of a fresh store and how the mode,
 * the lock flag and the rights words combine into per-key permission. They also check typed
 * setters and getters, including what they do on unknown keys or the wrong type, and how raw bytes
 * are decoded on the device path and on the user-interface path. Group lookups must hand out the
 * same Subject objects the store holds, and values must copy to and from PresetData. Each test
 * builds its own stores, so no test depends on another's state.
 */
#include "TestHelpers.h"
#include "TestMain.h"
#include "presets/files/PresetData.h"
#include "store/SubjectStore.h"

using zortest::subjectValue;

class TestSubjectStore : public QObject
{
    Q_OBJECT
private slots:
    // A store built with a MAC-like text starts in developer mode (type 2) with both rights words
    // fully open. So firmware upgrade is allowed, the unit is unlocked, and every key from keys()
    // is changeable.
    void freshStore()
    {
        SubjectStore store(QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(store.modeName(), QStringLiteral("Developer Mode"));
        QCOMPARE(store.presetAccessRights(), 3u);
        QCOMPARE(store.unitAccessRights(), 0xFFFFFFFFu);
        QVERIFY(store.canUpgradeFirmware());
        QVERIFY(!store.isLocked());
        QCOMPARE(store.currentModeType(), 2);
        for (const QString& key : SubjectStore::keys())
            QVERIFY2(store.canChangeKey(key), qPrintable(key));
    }

    // Rows are the cross product of seven mode and lock states with ten keys, 70 rows in all.
    // Expected results are computed from the same rights words that rights() writes into the
    // store.
    void rights_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("canChange");
        QTest::addColumn<uint>("presetRights");
        QTest::addColumn<uint>("unitRights");
        QTest::addColumn<QString>("modeName");
        // Preset words: locked input only, user output only, admin nothing.
        // Unit words: locked 0x001, user 0x200 (firmware), admin 0x400.
        struct State
        {
            int mode;
            bool locked;
            uint presetRights;
            uint unitRights;
            const char* name;
        };
        // Mode 9 is out of range and is expected to act like developer mode. Once the lock flag is
        // set, the mode no longer matters and the locked words 1 and 0x001 apply in every mode.
        const State states[] = {
            {0, false, 2, 0x200, "User Mode"},
            {1, false, 0, 0x400, "Admin Mode"},
            {2, false, 3, 0xFFFFFFFF, "Developer Mode"},
            {9, false, 3, 0xFFFFFFFF, "Developer Mode"},
            {0, true, 1, 0x001, "Lock Mode"},
            {1, true, 1, 0x001, "Lock Mode"},
            {2, true, 1, 0x001, "Lock Mode"},
        };
        // The bit is the preset-rights bit a key needs: 1 for input-side keys and 2 for
        // output-side keys. A bit of 0 marks keys that stay changeable in every state, including
        // an unknown key.
        const struct
        {
            const char* key;
            uint bit; // 0: on neither list
        } keys[] = {{"Input1LevelControl", 1},   {"InputEQ2Edit4qFactor", 1},
                    {"Analog1Mute2", 1},         {"Output1PhaseToggle", 2},
                    {"XOverEdit3filterType", 2}, {"Output2LimiterLevel", 2},
                    {"Output1LevelControl", 0},  {"Input1Mute", 0},
                    {"DeviceName", 0},           {"NoSuchKey", 0}};
        // A key is changeable when its bit is 0 or set in the state's preset word. For example,
        // admin mode (word 0) with Output1PhaseToggle (bit 2) gives 0 & 2 = 0, so false. Locked
        // mode (word 1) with Input1LevelControl (bit 1) gives true.
        for (const State& s : states)
            for (const auto& k : keys)
                QTest::newRow(qPrintable(QStringLiteral("mode %1 %2 %3")
                                             .arg(s.mode)
                                             .arg(s.locked ? "locked" : "unlocked")
                                             .arg(k.key)))
                    << s.mode << s.locked << QString::fromLatin1(k.key)
                    << (k.bit == 0 || (s.presetRights & k.bit)) << s.presetRights << s.unitRights
                    << QString::fromLatin1(s.name);
    }
    // All six rights words are written with different values, so each getter shows which word it
    // chose for the mode and lock flag. Firmware permission must follow bit 0x200 of the chosen
    // unit word: user mode allows it, while admin (0x400) and locked (0x001) refuse it.
    void rights()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(QString, key);
        QFETCH(bool, canChange);
        QFETCH(uint, presetRights);
        QFETCH(uint, unitRights);
        QFETCH(QString, modeName);
        SubjectStore store;
        store.setUIntValue("PresetLockedAcessRights", 1);
        store.setUIntValue("PresetUserAccessRights", 2);
        store.setUIntValue("PresetAdminAccessRights", 0);
        store.setUIntValue("LockedAcessRights", 0x001);
        store.setUIntValue("UserAccessRights", 0x200);
        store.setUIntValue("AdminAccessRights", 0x400);
        // The mode is an int subject and the lock flag a uint subject, so each needs its own typed
        // setter. unknownKeysAndWrongTypes shows that a mismatched setter leaves the value
        // unchanged.
        store.setIntValue("CurrentModeTypeSubject", mode);
        store.setUIntValue("LockUnit", locked ? 1 : 0);

        QCOMPARE(store.canChangeKey(key), canChange);
        QCOMPARE(store.presetAccessRights(), presetRights);
        QCOMPARE(store.unitAccessRights(), unitRights);
        QCOMPARE(store.canUpgradeFirmware(), bool(unitRights & 0x200));
        QCOMPARE(store.modeName(), modeName);
        QCOMPARE(store.isLocked(), locked);
    }

    // Each password getter returns its own text subject. The two rights getters are checked on
    // untouched defaults: 255 for the preset locked word and all 32 bits for the unit locked word.
    void namedGetters()
    {
        SubjectStore store;
        store.setStringValue("UserModePassword", QStringLiteral("u"));
        store.setStringValue("AdminModePassword", QStringLiteral("a"));
        store.setStringValue("DeveloperModePassword", QStringLiteral("d"));
        store.setStringValue("PresetAdminPassword", QStringLiteral("pa"));
        store.setStringValue("PresetDeveloperPassword", QStringLiteral("pd"));
        QCOMPARE(store.userModePassword(), QStringLiteral("u"));
        QCOMPARE(store.adminModePassword(), QStringLiteral("a"));
        QCOMPARE(store.developerModePassword(), QStringLiteral("d"));
        QCOMPARE(store.presetAdminPassword(), QStringLiteral("pa"));
        QCOMPARE(store.presetDeveloperPassword(), QStringLiteral("pd"));
        QCOMPARE(store.presetLockedAccessRights(), 255u);
        QCOMPARE(store.lockedAccessRights(), 0xFFFFFFFFu);
    }

    // Expected results show that the leading numeric part is kept and trailing zero parts are
    // dropped from the text form. Text that does not start with a number yields an empty string.
    void firmwareVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("version");
        QTest::newRow("trailing zero dropped") << "1.2.0"
                                               << "1.2";
        QTest::newRow("three parts") << "2.10.3"
                                     << "2.10.3";
        // Every part after the first is zero, so only "1" remains.
        QTest::newRow("all zero parts") << "1.0.0.0"
                                        << "1";
        // The numeric parts stop at the dash; the suffix is not part of the version.
        QTest::newRow("suffix") << "1.4.2-beta"
                                << "1.4.2";
        QTest::newRow("empty") << ""
                               << "";
        // A leading letter means no number is read at all.
        QTest::newRow("no number") << "v1.2"
                                   << "";
    }
    void firmwareVersion()
    {
        QFETCH(QString, text);
        QFETCH(QString, version);
        SubjectStore store;
        store.setStringValue("FirmwareVersion", text);
        QCOMPARE(store.firmwareVersion().toString(), version);
    }

    // Each row gives raw bytes, the value expected after setValueFromDevice, and the value
    // expected after setValueFromUi. For text keys the UI path leaves the subject's default:
    // empty, or "Empty" for a preset name. For numeric keys both paths store the same value.
    void valueFromDevice_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariant>("fromDevice");
        QTest::addColumn<QVariant>("fromUi");
        // The zeros after the text end it, so 16 bytes give the 7-character name.
        QTest::newRow("name padded with zeros") << "DeviceName" << QByteArray("Stage L\0\0\0\0\0\0\0\0\0", 16)
                                                << QVariant("Stage L") << QVariant("");
        // Sixteen bytes with no zero still give all 16 characters, so the byte count bounds the
        // read, not a terminator.
        QTest::newRow("name filling the field")
            << "DeviceName" << QByteArray("ABCDEFGHIJKLMNOP") << QVariant("ABCDEFGHIJKLMNOP") << QVariant("");
        // Bytes are read as Latin-1 up to the first zero, so the two bytes after it are ignored.
        QTest::newRow("name as Latin-1") << "Input1Name" << QByteArray::fromHex("43e9006666")
                                         << QVariant(QString::fromUtf8("C\xc3\xa9")) << QVariant("");
        // On the device path an empty buffer replaces the default "Empty" with an empty string.
        QTest::newRow("empty text clears")
            << "Preset3Name" << QByteArray() << QVariant("") << QVariant("Empty");
        // Only the first four of eight bytes are read, little-endian, so the second word (2) has
        // no effect.
        QTest::newRow("uint takes first four of eight")
            << "IsPowerOff" << QByteArray::fromHex("0100000002000000") << QVariant(1u) << QVariant(1u);
        // Four bytes read as a little-endian signed value give -10.
        QTest::newRow("int negative")
            << "Temperature" << QByteArray::fromHex("f6ffffff") << QVariant(-10) << QVariant(-10);
        QTest::newRow("float") << "Output1LimiterOhm" << QByteArray::fromHex("00000041") << QVariant(8.0f)
                               << QVariant(8.0f);
        // Two bytes are too few for a float, so the subject keeps its default of 4.0 on both
        // paths.
        QTest::newRow("short float ignored")
            << "Output1LimiterOhm" << QByteArray::fromHex("0000") << QVariant(4.0f) << QVariant(4.0f);
    }
    // Text and type are both compared, so a value stored as double or int where the subject
    // expects float or uint would fail.
    void valueFromDevice()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, bytes);
        QFETCH(QVariant, fromDevice);
        QFETCH(QVariant, fromUi);
        const zortest::ExactBytes exact(bytes);
        SubjectStore device;
        device.setValueFromDevice(key, exact.data(), exact.size());
        QCOMPARE(subjectValue(device.subject(key)).toString(), fromDevice.toString());
        QCOMPARE(subjectValue(device.subject(key)).userType(), fromDevice.userType());
        SubjectStore ui;
        ui.setValueFromUi(key, exact.data(), exact.size());
        QCOMPARE(subjectValue(ui.subject(key)).toString(), fromUi.toString());
    }

    // Unknown keys must be ignored on both byte paths. A setter of the wrong type must leave the
    // subject untouched, shown by Input1Level keeping its default of -46. A getter of the wrong
    // type must return 0 or a null string rather than converting.
    void unknownKeysAndWrongTypes()
    {
        SubjectStore store;
        const char bytes[4] = {1, 0, 0, 0};
        store.setValueFromDevice("NoSuchKey", bytes, 4);
        store.setValueFromUi("NoSuchKey", bytes, 4);
        store.setIntValue("DeviceName", 5);
        store.setUIntValue("Temperature", 5);
        store.setFloatValue("Input1Mute", 5);
        store.setStringValue("Input1Level", QStringLiteral("x"));
        QCOMPARE(store.intValue("DeviceName"), 0);
        QCOMPARE(store.uIntValue("Temperature"), 0u);
        QCOMPARE(store.stringValue("Input1Level"), QString());
        QCOMPARE(store.stringValue("DeviceName"), QString());
        QCOMPARE(store.intValue("Temperature"), 0);
        QCOMPARE(store.uIntValue("Input1Mute"), 0u);
        QCOMPARE(subjectValue(store.subject("Input1Level")), QVariant(-46.0f));
    }

    // When given an array, setStringValue reads at most the array's length. Here the array holds
    // the 4-byte name with no zero, and the expected "abcd" shows that the XYZ after it is not
    // read.
    void textFieldIsBounded()
    {
        SubjectStore store;
        struct
        {
            char name[4];
            char next[4];
        } record = {{'a', 'b', 'c', 'd'}, {'X', 'Y', 'Z', 0}};
        store.setStringValue("DeviceName", record.name);
        QCOMPARE(store.stringValue("DeviceName"), QStringLiteral("abcd"));
        // A zero inside the array ends the text early, so the x's after it are not read.
        const char shortField[8] = {'h', 'i', 0, 'x', 'x', 'x', 'x', 'x'};
        store.setStringValue("Input2Name", shortField);
        QCOMPARE(store.stringValue("Input2Name"), QStringLiteral("hi"));
        // A null pointer, even with a length of 16, clears the subject to a null string.
        store.setStringValue("Input2Name", nullptr, 16);
        QCOMPARE(store.stringValue("Input2Name"), QString());
    }

    // Each group getter takes a key prefix and returns a struct of Subject pointers. Every member
    // must be the very object that subject() returns for the composed key: for example, band 3's
    // dBgain in InputEQ2 is "InputEQ2Edit3dBgain". Network keys put a space between the prefix and
    // the field name.
    void groups()
    {
        SubjectStore store;
        struct Check
        {
            const Subject* member;
            const char* key;
        };
        EqParameterGroup* eq = store.eqGroup("InputEQ2");
        XOverParameterGroup* xo = store.xoverGroup("XOver");
        CompressorParameterGroup* comp = store.compressorGroup("Output2Compressor");
        RmsLimiterParameterGroup* rms = store.rmsLimiterGroup("Input1RMSLimiter");
        LimiterParameterGroup* lim = store.limiterGroup("Output2Limiter");
        NetworkParameterGroup* net = store.networkGroup("NetworkConfigure");
        PresetSubjects* preset = store.storeOnDevicePreset();
        QVERIFY(eq && xo && comp && rms && lim && net && preset);
        QCOMPARE(eq->name, QStringLiteral("InputEQ2"));
        QCOMPARE(xo->name, QStringLiteral("XOver"));
        const Check checks[] = {
            {eq->bands[0].frequency, "InputEQ2Edit0frequency"},
            {eq->bands[3].dBgain, "InputEQ2Edit3dBgain"},
            {eq->bands[9].qValueMax, "InputEQ2Edit9qValueMax"},
            {eq->bands[5].isBandwidth, "InputEQ2Edit5isBandwidth"},
            {eq->editingIndex, "InputEQ2EditingIndex"},
            {eq->delayType, "InputEQ2DelayType"},
            {eq->output2Level, "InputEQ2Output2Level"},
            {xo->filters[2].frequency, "XOverEdit2frequency"},
            {xo->filters[3].bandpassType, "XOverEdit3bandpassType"},
            {xo->output1Limiter, "XOverOutput1Limiter"},
            {comp->treshold, "Output2CompressorTreshold"},
            {comp->dBgain, "Output2CompressordBgain"},
            {rms->level, "Input1RMSLimiterLevel"},
            {rms->releaseTime, "Input1RMSLimiterReleaseTime"},
            {lim->dBu, "Output2LimiterdBu"},
            {lim->releaseTime, "Output2LimiterReleaseTime"},
            {net->ipAddress, "NetworkConfigure IPAddress"},
            {net->isSendToDevice, "NetworkConfigure IsSendToDevice"},
            {preset->presetName, "StoreOnDevicePresetName"},
            {preset->presetIndex, "StoreOnDevicePresetIndex"},
        };
        // Each member must be non-null, and the pointers are compared rather than their values.
        for (const Check& c : checks) {
            QVERIFY2(c.member, c.key);
            QCOMPARE(c.member, store.subject(QLatin1String(c.key)));
        }
        // Group members carry defaults: band 6 of OutputEQ1 holds the frequency 2500.
        QCOMPARE(store.eqGroup("OutputEQ1")->bands[6].frequency->value, 2500);

        // Names outside the store, or names that belong to another kind of group, yield null. So
        // does a full key passed where a group prefix is expected.
        QVERIFY(!store.eqGroup("InputEQ3"));
        QVERIFY(!store.eqGroup("XOver"));
        QVERIFY(!store.compressorGroup("Input3Compressor"));
        QVERIFY(!store.limiterGroup("Input1Limiter"));
        QVERIFY(!store.networkGroup("NetworkConfigure IPAddress"));
        // A missed xover lookup logs this exact message. The lowercase name misses, so the match
        // is case-sensitive.
        QTest::ignoreMessage(QtDebugMsg, "Not find xover");
        QVERIFY(!store.xoverGroup("xover"));
    }

    // Each store owns its subjects, so writes to a do not change b. b still shows the defaults of
    // 0.0 and "Empty", and the two stores hold distinct objects for the same key.
    void storesAreIndependent()
    {
        SubjectStore a;
        SubjectStore b;
        a.setFloatValue("Input1LevelControl", -6.0f);
        a.setStringValue("Preset1Name", QStringLiteral("Show"));
        QCOMPARE(subjectValue(b.subject("Input1LevelControl")), QVariant(0.0f));
        QCOMPARE(b.stringValue("Preset1Name"), QStringLiteral("Empty"));
        QVERIFY(a.subject("Input1LevelControl") != b.subject("Input1LevelControl"));
    }

    // For every item in a default PresetData, the store must have a subject with that key. The
    // item's typeName text must also name the subject's value type; any other typeName fails.
    void everyPresetItemHasAMatchingSubject()
    {
        SubjectStore store;
        const PresetData preset;
        for (auto it = preset.begin(); it != preset.end(); ++it) {
            const Subject* s = store.subject(it.key());
            QVERIFY2(s, qPrintable(it.key()));
            const QString& type = it->typeName;
            // Four typeName texts map onto the four subject types; no other spelling is accepted.
            const bool matches = (type == "int32_t" && s->valueType() == SUBJECT_TYPE_INT32) ||
                                 (type == "uint32_t" && s->valueType() == SUBJECT_TYPE_UINT32) ||
                                 (type == "float" && s->valueType() == SUBJECT_TYPE_FLOAT) ||
                                 (type == "QString" && s->valueType() == SUBJECT_TYPE_STRING);
            QVERIFY2(matches, qPrintable(it.key()));
        }
    }

    // Saving writes each subject's current value, in the subject's own type, into the matching
    // preset item and sets the item's name to its key. Items with no subject, or whose typeName
    // disagrees with the subject, keep what was put in them.
    void saveToPreset()
    {
        SubjectStore store;
        store.setFloatValue("Input1LevelControl", -3.5f);
        store.setUIntValue("OperatingMode", 0);
        store.setIntValue("InputEQ1Edit0frequency", 33);
        store.setStringValue("CurrentPresetName", QStringLiteral("Live"));
        store.setUIntValue("Output2Mute", 1);

        PresetData preset;
        // Bogus has no subject, so it must keep its value 9. The count checked below includes it.
        preset["Bogus"] = PresetItem(QStringLiteral("Bogus"), QStringLiteral("int32_t"), QVariant(9));
        preset["Input2LevelControl"].typeName = QStringLiteral("int32_t"); // subject is a float
        preset["Input2LevelControl"].value = QVariant(11);
        // A typeName matching no subject type also blocks the overwrite, so the item keeps 7.
        preset["Output1Mute"].typeName = QStringLiteral("double");
        preset["Output1Mute"].value = QVariant(7);
        store.saveSubjectValuesToPreset(preset);

        QCOMPARE(preset.size(), 308);
        const struct
        {
            const char* key;
            QVariant value;
        } expected[] = {
            {"Input1LevelControl", QVariant(-3.5f)},
            {"OperatingMode", QVariant(0u)},
            {"InputEQ1Edit0frequency", QVariant(33)},
            {"CurrentPresetName", QVariant(QStringLiteral("Live"))},
            {"Output2Mute", QVariant(1u)},
            {"Output1LimiterdBu", QVariant(39.04f)},
            {"Input1CompressorRatio", QVariant(5.0f)},
            {"Bogus", QVariant(9)},
            {"Input2LevelControl", QVariant(11)},
            {"Output1Mute", QVariant(7)},
        };
        // QVariant equality can convert between numeric types, so the exact type is checked as
        // well. Output1LimiterdBu (39.04) and Input1CompressorRatio (5.0) show that store defaults
        // replace the preset's own defaults.
        for (const auto& e : expected) {
            const PresetItem& item = preset[QLatin1String(e.key)];
            QCOMPARE(item.value, e.value);
            QVERIFY2(item.value.userType() == e.value.userType(), e.key);
            QCOMPARE(item.name, QLatin1String(e.key));
        }
    }

    // Loading converts each item's value to its subject's type: a double -2.25 becomes a float, an
    // int 1 goes into a uint subject, and a uint 120 goes into an int subject. Items the test
    // leaves alone also overwrite the store, so Output1LimiterdBu ends at the preset's 35.98
    // instead of the store's 39.04.
    void loadFromPreset()
    {
        PresetData preset;
        preset["Input1LevelControl"].value = QVariant(-2.25);
        preset["OutputLink"].value = QVariant(1);
        preset["XOverEdit0frequency"].value = QVariant(120u);
        preset["Input1Name"].value = QVariant(QStringLiteral("Vox"));
        preset["Extra"] = PresetItem(QStringLiteral("Extra"), QStringLiteral("int32_t"), QVariant(1));
        SubjectStore store;
        store.loadSubjectValuesFromPreset(preset);
        QCOMPARE(subjectValue(store.subject("Input1LevelControl")), QVariant(-2.25f));
        QCOMPARE(store.uIntValue("OutputLink"), 1u);
        QCOMPARE(store.intValue("XOverEdit0frequency"), 120);
        QCOMPARE(store.stringValue("Input1Name"), QStringLiteral("Vox"));
        // Preset defaults differ from the store's.
        QCOMPARE(subjectValue(store.subject("Output1LimiterdBu")), QVariant(35.98f));
        // A preset item without a subject is skipped and does not create one.
        QVERIFY(!store.subject("Extra"));
    }
};

ZOR_TEST_MAIN(TestSubjectStore)
#include "tst_subjectstore.moc"
