/*
 * Tests the subject value types on their own. The value type is fixed by its first real setting,
 * and a float assignment counts as a change under stated rules, with and without forceSet. Raw
 * little-endian bytes are read into each kind, and short or null input leaves the value alone. The
 * tests also cover what the factory functions build and the bytes valueBytes writes for each kind.
 * makeSubject starts every subject at 7 or "seven", so an ignored write shows up as that starting
 * value.
 */
#include "TestHelpers.h"
#include "TestMain.h"
#include "store/Subject.h"

#include <cmath>
#include <limits>
#include <memory>

using zortest::subjectValue;

namespace {

// Builds a subject of one kind from a text name, for table rows.
std::unique_ptr<Subject> makeSubject(const QString& kind)
{
    // The text name picks the factory, and any unknown name falls through to a string subject.
    if (kind == QLatin1String("int"))
        return std::unique_ptr<Subject>(newIntSubject(7));
    if (kind == QLatin1String("uint"))
        return std::unique_ptr<Subject>(newUIntSubject(7));
    if (kind == QLatin1String("float"))
        return std::unique_ptr<Subject>(newFloatSubject(7.0f));
    if (kind == QLatin1String("bool"))
        return std::unique_ptr<Subject>(new ValueSubject<bool>(false));
    return std::unique_ptr<Subject>(newStringSubject(QStringLiteral("seven")));
}

} // namespace

class TestSubject : public QObject
{
    Q_OBJECT
private slots:
    void valueTypeIsSetOnce_data()
    {
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expected");
        QTest::newRow("unset takes float") << 0 << 3 << 3;
        QTest::newRow("int keeps int") << 1 << 3 << 1;
        QTest::newRow("string keeps string") << 5 << 1 << 5;
    }
    void valueTypeIsSetOnce()
    {
        QFETCH(int, initial);
        QFETCH(int, requested);
        QFETCH(int, expected);
        ValueSubject<int> s;
        // A fresh subject reports type 0, that is unset.
        QCOMPARE(int(s.valueType()), 0);
        // In the "unset takes float" row the first call sets 0 and leaves the type unset, so the
        // second call's 3 still takes effect. In the other rows the first call wins.
        s.setValueType(SubjectValueType(initial));
        s.setValueType(SubjectValueType(requested));
        QCOMPARE(int(s.valueType()), expected);
    }

    void floatChangeRule_data()
    {
        QTest::addColumn<float>("held");
        QTest::addColumn<float>("assigned");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("expectNegativeZero");
        QTest::addColumn<bool>("expectNan");
        QTest::addColumn<float>("expected");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // -0 compares equal to +0, so without force nothing is assigned and the sign bit stays
        // clear.
        QTest::newRow("-0 over +0 is no change") << 0.0f << -0.0f << false << false << false << 0.0f;
        // With force the equal value is assigned, so the held value becomes -0.
        QTest::newRow("-0 over +0 with force") << 0.0f << -0.0f << true << true << false << 0.0f;
        // NaN equals nothing, so any value replaces a held NaN.
        QTest::newRow("NaN held takes a value") << nan << 1.5f << false << false << false << 1.5f;
        QTest::newRow("NaN assigned is a change") << 1.5f << nan << false << false << true << 0.0f;
        QTest::newRow("different value") << 1.0f << 2.0f << false << false << false << 2.0f;
    }
    void floatChangeRule()
    {
        QFETCH(float, held);
        QFETCH(float, assigned);
        QFETCH(bool, force);
        QFETCH(bool, expectNegativeZero);
        QFETCH(bool, expectNan);
        QFETCH(float, expected);
        ValueSubject<float> s(held);
        s.forceSet = force;
        s.assignValue(assigned);
        QCOMPARE(bool(std::isnan(s.value)), expectNan);
        // NaN never compares equal to itself, so value and sign are checked only for numbers.
        if (!expectNan) {
            QCOMPARE(s.value, expected);
            QCOMPARE(bool(std::signbit(s.value)), expectNegativeZero);
        }
    }

    void forceSetOnOtherTypes()
    {
        // Without force an equal value is not assigned; with force it is. Only
        // a string shows the difference (an equal text held in another buffer).
        StringSubject s(QStringLiteral("abc"), 16);
        const QString other = QString::fromLatin1("abc");
        s.assignValue(other);
        // QString shares data after assignment, so isSharedWith shows whether the assignment
        // happened at all.
        QVERIFY(!s.value.isSharedWith(other));
        s.forceSet = true;
        s.assignValue(other);
        QVERIFY(s.value.isSharedWith(other));
        s.forceSet = false;
        s.assignValue(QStringLiteral("ABC"));
        QCOMPARE(s.value, QStringLiteral("ABC"));
    }

    void rawBytes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("int little-endian") << "int" << QByteArray::fromHex("feffffff") << QVariant(-2);
        // Only the first four bytes are read: 02 01 00 00 in little-endian order is 0x00000102.
        QTest::newRow("int takes first four of eight")
            << "int" << QByteArray::fromHex("0201000099999999") << QVariant(0x102);
        // Fewer than four bytes is ignored, so the value stays at 7.
        QTest::newRow("int three bytes ignored") << "int" << QByteArray::fromHex("010203") << QVariant(7);
        QTest::newRow("int one byte ignored") << "int" << QByteArray::fromHex("01") << QVariant(7);
        QTest::newRow("int empty ignored") << "int" << QByteArray() << QVariant(7);
        QTest::newRow("uint high bit") << "uint" << QByteArray::fromHex("00000080") << QVariant(0x80000000u);
        QTest::newRow("uint two bytes ignored") << "uint" << QByteArray::fromHex("0100") << QVariant(7u);
        QTest::newRow("float 1.5") << "float" << QByteArray::fromHex("0000c03f") << QVariant(1.5f);
        QTest::newRow("float -80") << "float" << QByteArray::fromHex("0000a0c2") << QVariant(-80.0f);
        QTest::newRow("float short ignored") << "float" << QByteArray::fromHex("0000c0") << QVariant(7.0f);
        // A bool reads one byte, and any nonzero byte is true.
        QTest::newRow("bool first byte") << "bool" << QByteArray::fromHex("02000000") << QVariant(true);
        QTest::newRow("bool single byte") << "bool" << QByteArray::fromHex("01") << QVariant(true);
        // The first byte is zero, so the later nonzero bytes do not make it true.
        QTest::newRow("bool only first byte read")
            << "bool" << QByteArray::fromHex("00010101") << QVariant(false);
        // A string subject ignores the device bytes entirely.
        QTest::newRow("string ignores bytes") << "string" << QByteArray("other\0", 6) << QVariant("seven");
    }
    void rawBytes()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QVariant, expected);
        std::unique_ptr<Subject> s = makeSubject(kind);
        const zortest::ExactBytes exact(bytes);
        // An empty array is passed as a null pointer, so the "int empty ignored" row goes through
        // the null-data path.
        s->setValue(bytes.isEmpty() ? nullptr : exact.data(), bytes.size(), Subject::SourceDevice);
        QCOMPARE(subjectValue(s.get()), expected);
    }

    void nullDataChangesNothing()
    {
        for (const char* kind : {"int", "uint", "float", "bool", "string"}) {
            std::unique_ptr<Subject> s = makeSubject(QLatin1String(kind));
            const QVariant before = subjectValue(s.get());
            // Three bad inputs are tried in turn: a null pointer with a positive length, zero
            // length, and negative length.
            s->setValue(nullptr, 4, Subject::SourceUi);
            const char bytes[4] = {1, 1, 1, 1};
            s->setValue(bytes, 0, Subject::SourceUi);
            s->setValue(bytes, -4, Subject::SourceUi);
            QCOMPARE(subjectValue(s.get()), before);
        }
    }

    void factories_data()
    {
        QTest::addColumn<QString>("factory");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("int") << "int" << 1 << 0;
        QTest::newRow("uint") << "uint" << 2 << 0;
        QTest::newRow("float") << "float" << 3 << 0;
        QTest::newRow("short string") << "short" << 5 << 16;
        QTest::newRow("string") << "string" << 5 << 32;
    }
    void factories()
    {
        QFETCH(QString, factory);
        QFETCH(int, type);
        QFETCH(int, maxLength);
        std::unique_ptr<Subject> s;
        if (factory == QLatin1String("int"))
            s.reset(newIntSubject(-5));
        else if (factory == QLatin1String("uint"))
            s.reset(newUIntSubject(5));
        else if (factory == QLatin1String("float"))
            s.reset(newFloatSubject(0.5f));
        else if (factory == QLatin1String("short"))
            s.reset(newShortStringSubject(QStringLiteral("x")));
        else
            s.reset(newStringSubject(QStringLiteral("x")));
        // The factories set the value type at once: 1 for int, 2 for uint, 3 for float and 5 for
        // both string kinds.
        QCOMPARE(int(s->valueType()), type);
        // A subject made by a factory has no key until a store gives it one.
        QVERIFY(s->key().isEmpty());
        if (auto* text = dynamic_cast<StringSubject*>(s.get())) {
            QCOMPARE(int(text->maxLength), maxLength);
            QVERIFY(!text->forceSet);
        }
        // A StringSubject built directly has the same 32-character limit as newStringSubject.
        QCOMPARE(StringSubject(QStringLiteral("direct")).maxLength, 32);
    }

    // The bytes a value is sent to a unit as, written out by hand.
    void byteForms_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("length"); // of texts
        QTest::addColumn<QByteArray>("expected");
        // Integers are written little-endian, so -2 becomes fe ff ff ff and 0x01020304 becomes 04
        // 03 02 01.
        QTest::newRow("int -2") << QVariant(qint32(-2)) << 0 << QByteArray::fromHex("feffffff");
        QTest::newRow("int byte order")
            << QVariant(qint32(0x01020304)) << 0 << QByteArray::fromHex("04030201");
        QTest::newRow("uint high bit")
            << QVariant(quint32(0x80000001u)) << 0 << QByteArray::fromHex("01000080");
        QTest::newRow("float 1") << QVariant(1.0f) << 0 << QByteArray::fromHex("0000803f");
        QTest::newRow("float -6.5") << QVariant(-6.5f) << 0 << QByteArray::fromHex("0000d0c0");
        // The sign bit sits in the last byte of the little-endian float, so -0 is not written as
        // +0.
        QTest::newRow("float -0 keeps its sign") << QVariant(-0.0f) << 0 << QByteArray::fromHex("00000080");
        // A bool is written as a full four-byte word, not a single byte.
        QTest::newRow("bool true") << QVariant(true) << 0 << QByteArray::fromHex("01000000");
        QTest::newRow("bool false") << QVariant(false) << 0 << QByteArray::fromHex("00000000");
        // Text is padded with zero bytes up to the given length.
        QTest::newRow("text padded") << QVariant(QStringLiteral("Hi")) << 16
                                     << QByteArray::fromHex("48690000000000000000000000000000");
        // Text longer than the length is cut to length − 1 bytes plus a zero byte: "ABCDE" at
        // length 4 gives "ABC" and a zero.
        QTest::newRow("text cut, last byte zero")
            << QVariant(QStringLiteral("ABCDE")) << 4 << QByteArray::fromHex("41424300");
        // The length counts UTF-8 bytes: ü takes two bytes, so "Bühne" fills six of the eight, and
        // two zero bytes follow.
        QTest::newRow("text UTF-8") << QVariant(QStringLiteral("B\u00fchne")) << 8
                                    << QByteArray::fromHex("42c3bc686e650000");
        QTest::newRow("text length 0") << QVariant(QStringLiteral("Hi")) << 0 << QByteArray();
    }
    void byteForms()
    {
        QFETCH(QVariant, value);
        QFETCH(int, length);
        QFETCH(QByteArray, expected);
        QByteArray bytes;
        // The switch on the variant's type picks the valueBytes overload, and any type not listed
        // is treated as text.
        switch (value.userType()) {
        case QMetaType::Int:
            bytes = valueBytes(qint32(value.toInt()));
            break;
        case QMetaType::UInt:
            bytes = valueBytes(quint32(value.toUInt()));
            break;
        case QMetaType::Float:
            bytes = valueBytes(value.toFloat());
            break;
        case QMetaType::Bool:
            bytes = valueBytes(value.toBool());
            break;
        default:
            bytes = valueBytes(value.toString(), length);
            break;
        }
        // Comparing spaced hex text makes a failure print readable bytes.
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    }
};

ZOR_TEST_MAIN(TestSubject)
#include "tst_subject.moc"
