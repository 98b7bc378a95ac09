/*
 * Checks the DspParameterKeys field table against a 1352-byte parameter block, the SubjectStore
 * and PresetData. coversTheBlock uses widthOf to count, for each byte offset, how many fields
 * cover it. matchesStoreAndPreset walks the same field list and requires each key to be unique, to
 * have a store subject of the matching value type and to have a preset item with the matching type
 * name. It then checks which preset items are left over and that there are 300 keys.
 */
#include "TestMain.h"
#include "presets/files/PresetData.h"
#include "protocol/DspParameterKeys.h"
#include "store/SubjectStore.h"

#include <QSet>

namespace {

// Text fields span DspParameterKeys::TextSize bytes, and every other kind counts as one 4-byte
// word, which suits the 32-bit int, uint and float types checked further down.
int widthOf(DspParameterKeys::Kind kind)
{
    return kind == DspParameterKeys::Kind::Text ? DspParameterKeys::TextSize : 4;
}

} // namespace

class TestDspParameterKeys : public QObject
{
    Q_OBJECT
private slots:
    // Every byte of the block belongs to exactly one key, except the link words of
    // input 2 (bytes 236..239) and output 2 (bytes 828..831).
    void coversTheBlock()
    {
        // owners[i] counts the fields overlapping byte i, so after the loop an overlap shows as 2
        // or more and a gap as 0.
        QVector<int> owners(1352, 0);
        for (const auto& field : DspParameterKeys::fields()) {
            // The bounds are checked before owners is indexed, so a field running past the end
            // fails with its key instead of writing outside the vector. For example, a 4-byte
            // field at offset 1349 ends at 1353, which is more than 1352.
            QVERIFY2(field.offset >= 0 && field.offset + widthOf(field.kind) <= 1352, qPrintable(field.key));
            for (int i = 0; i < widthOf(field.kind); ++i)
                ++owners[field.offset + i];
        }
        for (int i = 0; i < 1352; ++i) {
            // Bytes 236..239 and 828..831 must belong to no field, and every other byte to exactly
            // one.
            const bool uncarried = (i >= 236 && i < 240) || (i >= 828 && i < 832);
            QVERIFY2(owners[i] == (uncarried ? 0 : 1), qPrintable(QStringLiteral("byte %1").arg(i)));
        }
    }

    // The table's keys are the preset's parameter keys, with the types of the
    // store's subjects and of the preset's items.
    void matchesStoreAndPreset()
    {
        const SubjectStore store;
        const PresetData preset;
        QSet<QString> keys;
        for (const auto& field : DspParameterKeys::fields()) {
            // The duplicate check runs before the insert, so keys.size() at the end counts
            // distinct keys only.
            QVERIFY2(!keys.contains(field.key), qPrintable(field.key));
            keys.insert(field.key);
            const Subject* subject = store.subject(field.key);
            // The subject must be non-null before the dynamic_casts below can tell its type apart
            // from a missing entry.
            QVERIFY2(subject, qPrintable(field.key));
            QVERIFY2(preset.contains(field.key), qPrintable(field.key));
            const QString typeName = preset.items().value(field.key).typeName;
            // Each kind pairs one subject class with one preset type name, and a mismatch on
            // either side fails under the field's key.
            switch (field.kind) {
            case DspParameterKeys::Kind::Int:
                QVERIFY2(dynamic_cast<const ValueSubject<int>*>(subject), qPrintable(field.key));
                QCOMPARE(typeName, QStringLiteral("int32_t"));
                break;
            case DspParameterKeys::Kind::UInt:
                QVERIFY2(dynamic_cast<const ValueSubject<unsigned int>*>(subject), qPrintable(field.key));
                QCOMPARE(typeName, QStringLiteral("uint32_t"));
                break;
            case DspParameterKeys::Kind::Float:
                QVERIFY2(dynamic_cast<const ValueSubject<float>*>(subject), qPrintable(field.key));
                QCOMPARE(typeName, QStringLiteral("float"));
                break;
            case DspParameterKeys::Kind::Text:
                QVERIFY2(dynamic_cast<const StringSubject*>(subject), qPrintable(field.key));
                QCOMPARE(typeName, QStringLiteral("QString"));
                break;
            }
        }
        // The preset's other items are its header and access.
        QSet<QString> rest;
        // rest collects the preset keys that no table field claims.
        for (const QString& key : preset.items().keys())
            if (!keys.contains(key))
                rest.insert(key);
        QCOMPARE(rest, QSet<QString>({"CurrentPresetIndex", "CurrentPresetName", "PresetAdminAccessRights",
                                      "PresetLockedAcessRights", "PresetUserAccessRights",
                                      "PresetAdminPassword", "PresetDeveloperPassword"}));
        // Since duplicates already failed above, 300 is the exact number of table fields.
        QCOMPARE(keys.size(), 300);
    }
};

ZOR_TEST_MAIN(TestDspParameterKeys)
#include "tst_dspparameterkeys.moc"
