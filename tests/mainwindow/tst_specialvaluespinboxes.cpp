/*
 * Checks the text the two special spin boxes display. At their maximum they show a word instead of
 * the number ("OFF" for the integer box, "inf" for the double box). Otherwise they show the value
 * without group separators, the double box in a short form with trailing zeros dropped and the
 * decimal mark of its locale. Two further cases confirm that the shown text and typed text read
 * back as the same value after Enter.
 */
#include "TestMain.h"
#include "mainwindow/widgets/SpecialMaxValueDoubleSpinbox.h"
#include "mainwindow/widgets/SpecialMaxValueSpinbox.h"

#include <QLineEdit>

class TestSpecialValueSpinBoxes : public QObject
{
    Q_OBJECT
private slots:
    // Group separators are switched on in the test, yet "12000" under de_DE must show none, so the
    // box's text ignores that setting. In "clamped to maximum", setValue(30000) is clamped to
    // 20001 by the range and then shows "OFF".
    void integerText_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");

        QTest::newRow("at maximum") << 19 << 20001 << 20001 << "C"
                                    << "OFF";
        QTest::newRow("one below maximum") << 19 << 20001 << 20000 << "C"
                                           << "20000";
        QTest::newRow("no group separator") << 19 << 20001 << 12000 << "de_DE"
                                            << "12000";
        QTest::newRow("at minimum") << 19 << 20001 << 19 << "C"
                                    << "19";
        QTest::newRow("negative") << -100 << 100 << -42 << "C"
                                  << "-42";
        QTest::newRow("clamped to maximum") << 19 << 20001 << 30000 << "C"
                                            << "OFF";
    }
    void integerText()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);

        SpecialMaxValueSpinbox box;
        box.setLocale(QLocale(locale));
        box.setGroupSeparatorShown(true);
        box.setRange(minimum, maximum);
        box.setValue(value);
        QCOMPARE(box.text(), text);
    }

    // stepsDown is the number of 0.1 steps taken downward after setting the value, so 25.0 with
    // one step gives 24.9. The value 123.456789 with 8 decimals shows "123.457", six significant
    // digits. In "rounded to decimals first", 24.96 with one decimal rounds to 25.0, which is the
    // maximum, so the text is "inf".
    void ratioText_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("stepsDown");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");

        QTest::newRow("at maximum") << 25.0 << 1 << 25.0 << 0 << "C"
                                    << "inf";
        QTest::newRow("one step below maximum") << 25.0 << 1 << 25.0 << 1 << "C"
                                                << "24.9";
        QTest::newRow("no trailing zeros") << 25.0 << 2 << 2.5 << 0 << "C"
                                           << "2.5";
        QTest::newRow("whole number") << 25.0 << 2 << 4.0 << 0 << "C"
                                      << "4";
        QTest::newRow("six significant digits") << 1000.0 << 8 << 123.456789 << 0 << "C"
                                                << "123.457";
        QTest::newRow("decimal comma locale") << 25.0 << 2 << 2.5 << 0 << "de_DE"
                                              << "2,5";
        QTest::newRow("no group separator") << 1e6 << 1 << 123456.0 << 0 << "en_US"
                                            << "123456";
        QTest::newRow("rounded to decimals first") << 25.0 << 1 << 24.96 << 0 << "C"
                                                   << "inf";
    }
    // The minimum is fixed at 1.0 for every row; only the maximum varies.
    void ratioText()
    {
        QFETCH(double, maximum);
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(int, stepsDown);
        QFETCH(QString, locale);
        QFETCH(QString, text);

        SpecialMaxValueDoubleSpinbox box;
        box.setLocale(QLocale(locale));
        box.setDecimals(decimals);
        box.setRange(1.0, maximum);
        box.setSingleStep(0.1);
        box.setValue(value);
        // With stepsDown 0, stepBy(0) leaves the value as set.
        box.stepBy(-stepsDown);
        QCOMPARE(box.text(), text);
    }

    void decimalCommaReadsBack()
    {
        // The shown text must read back as the same value, or Enter changes it.
        SpecialMaxValueDoubleSpinbox ratio;
        // Under de_DE the box shows "2,5", and Enter makes the box interpret its own text. Reading
        // it back must give 2.5 again.
        ratio.setLocale(QLocale("de_DE"));
        ratio.setDecimals(2);
        ratio.setRange(1.0, 25.0);
        ratio.setValue(2.5);
        QTest::keyClick(&ratio, Qt::Key_Enter);
        QCOMPARE(ratio.value(), 2.5);
        QCOMPARE(ratio.text(), QString("2,5"));
    }

    // selectAll makes the typed digits replace the current text instead of being inserted into it.
    // After Enter the integer box must hold 440 and show it plainly, not the "OFF" word.
    void typedTextIsReadAsUsual()
    {
        SpecialMaxValueDoubleSpinbox ratio;
        ratio.setDecimals(1);
        ratio.setRange(1.0, 25.0);
        ratio.selectAll();
        QTest::keyClicks(&ratio, "3.5");
        QTest::keyClick(&ratio, Qt::Key_Enter);
        QCOMPARE(ratio.value(), 3.5);

        SpecialMaxValueSpinbox frequency;
        frequency.setRange(19, 20001);
        frequency.selectAll();
        QTest::keyClicks(&frequency, "440");
        QTest::keyClick(&frequency, Qt::Key_Enter);
        QCOMPARE(frequency.value(), 440);
        QCOMPARE(frequency.text(), QString("440"));
    }
};

ZOR_TEST_MAIN(TestSpecialValueSpinBoxes)
#include "tst_specialvaluespinboxes.moc"
