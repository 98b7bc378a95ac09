/*
 * Tests the four EQ pages that EqPagesFixture builds: two inputs and two outputs, each an
 * EQTabUiController with its own widgets, parameter record and plotter. Each test edits a page
 * through its controller methods or widgets, then checks the recorder's sent entries, the record,
 * the widgets and the plotter. Entries read as page, "Edit" and band index, field, "=", a type
 * letter and the value, e.g. "InputEQ1Edit4isSumEnable=u:1". Pages 0/1 and 2/3 are pairs: linking
 * makes the second record a copy of the first, repeats user edits on it and disables the second
 * page's editing widgets. Values arriving with send false are shown, not sent, except for band on
 * switches caused by a unit gain.
 */
#include "EqPagesFixture.h"
#include "TestMain.h"
#include "qcustomplot.h"
#include "sections/EQTabUiController.h"
#include "sections/EqPlotter.h"
#include "sections/EqTabWidgets.h"
#include "sections/EqUiController.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

using zortest::EqPagesFixture;

namespace {

// Object name prefixes of each page's widgets, in page order.
const char* const kPrefixes[] = {"inputEQ1", "inputEQ2", "outputEQ1", "outputEQ2"};

// Formats an expected float entry the way the recorder does, so comparisons do not depend on how a
// float prints.
QString f(const QString& key, float value)
{
    return zortest::SentValueRecorder::floatEntry(key, value);
}

// The value of a recorded "key=f:<value>" entry.
double sentFloat(const QString& entry)
{
    // section(..., 1) returns the text after the first "=f:", e.g. "0.0291324". Text that is not a
    // number converts to 0.0.
    return entry.section(QStringLiteral("=f:"), 1).toDouble();
}

} // namespace

// One EQ page: what it sends for each edit and how its widgets follow the record.
class TestEqTabController : public QObject
{
    Q_OBJECT

    std::unique_ptr<EqPagesFixture> m_f;

    // Index 0 ... 3 is InputEQ1, InputEQ2, OutputEQ1, OutputEQ2.
    EQTabUiController* tab(int index) const { return m_f->tab(index); }
    EqTabWidgets* widgets(int index) const { return tab(index)->widgets(); }
    // The same object the page edits, as pagesAndWidgets checks, so direct edits here change the
    // page's state without sending anything.
    EqTabParameters& record(int index) const { return m_f->parameters[index]; }
    QStringList& sent() const { return m_f->recorder.entries; }
    // 0 links the input pair; any other value links the output pair.
    void link(int firstTab, bool on)
    {
        if (firstTab == 0)
            m_f->controller->onInputLinkChanged(on);
        else
            m_f->controller->onOutputLinkChanged(on);
    }

private slots:
    void init()
    {
        m_f = std::make_unique<EqPagesFixture>();
        // The first refresh may send entries; clearing them leaves each test only its own.
        m_f->controller->updateUi();
        sent().clear();
    }
    void cleanup() { m_f.reset(); }

    // Every page finds its widgets by name, band buttons in band order.
    void pagesAndWidgets()
    {
        const QString names[] = {"InputEQ1", "InputEQ2", "OutputEQ1", "OutputEQ2"};
        for (int t = 0; t < 4; ++t) {
            QCOMPARE(tab(t)->name(), names[t]);
            QCOMPARE(tab(t)->parameters(), &record(t));
            EqTabWidgets* w = widgets(t);
            QCOMPARE(w->delaySpinBox->objectName(), kPrefixes[t] + QStringLiteral("DelaySpinBox"));
            QCOMPARE(w->plotWidget->objectName(), kPrefixes[t] + QStringLiteral("PlotWidget"));
            // The plot widget sits inside its container.
            QCOMPARE(w->plotWidget->parentWidget(), w->plotWidgetContainer);
            QCOMPARE(w->delaySpinBox->singleStep(), 1.0);
            // Button names count from 1 while sent entries use the band index, so band 0 is
            // "Edit0" in entries but button "Edit1Button".
            for (int b = 0; b < 10; ++b) {
                QCOMPARE(w->enableSumButtons[b]->objectName(),
                         kPrefixes[t] + QStringLiteral("EnableSumButton%1").arg(b + 1));
                QCOMPARE(w->editButtons[b]->objectName(),
                         kPrefixes[t] + QStringLiteral("Edit%1Button").arg(b + 1));
            }
        }
        // Only the first page of each pair has a twin.
        QCOMPARE(tab(0)->twin(), tab(1));
        QCOMPARE(tab(2)->twin(), tab(3));
        QCOMPARE(tab(1)->twin(), nullptr);
        QCOMPARE(tab(3)->twin(), nullptr);
        // Indexes 7 and -1 both map to the last page.
        const int indexes[] = {0, 1, 2, 3, 7, -1};
        const int expected[] = {0, 1, 2, 3, 3, 3};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(m_f->controller->eqDataListener(indexes[i]), tab(expected[i]));
    }

    // A gain from the unit switches its band on or off and sends only that switch.
    void unitGain_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("oldGain");
        QTest::addColumn<bool>("wasOn");
        QTest::addColumn<double>("gain");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("on");

        // The gain comes from the unit (send false). A nonzero gain on an off band sends only the
        // switch on; 0 dB on an on band sends only the switch off, for a high pass too. An on band
        // getting a new gain, or any band getting the gain it already has, sends nothing. When
        // linked, the twin's switch is sent as well.
        QTest::newRow("gain on an off band")
            << false << 0 << 0.0 << false << 3.0 << QStringList{"InputEQ1Edit4isSumEnable=u:1"} << true;
        QTest::newRow("gain on an off band, linked")
            << true << 0 << 0.0 << false << 3.0
            << QStringList{"InputEQ1Edit4isSumEnable=u:1", "InputEQ2Edit4isSumEnable=u:1"} << true;
        QTest::newRow("0 dB on an on high pass")
            << false << 6 << 2.0 << true << 0.0 << QStringList{"InputEQ1Edit4isSumEnable=u:0"} << false;
        QTest::newRow("0 dB on an on bell")
            << false << 0 << -4.0 << true << 0.0 << QStringList{"InputEQ1Edit4isSumEnable=u:0"} << false;
        QTest::newRow("gain on an on band") << false << 0 << 1.0 << true << 3.0 << QStringList() << true;
        QTest::newRow("the gain it has") << true << 0 << 3.0 << false << 3.0 << QStringList() << false;
    }
    void unitGain()
    {
        QFETCH(bool, linked);
        QFETCH(int, type);
        QFETCH(double, oldGain);
        QFETCH(bool, wasOn);
        QFETCH(double, gain);
        QFETCH(QStringList, expected);
        QFETCH(bool, on);

        // Set on the record directly so that the setup sends nothing.
        record(0).setFilterType(4, type);
        record(0).setDBgain(4, oldGain);
        record(0).setIsSumEnable(4, wasOn);
        link(0, linked);
        sent().clear();
        tab(0)->setDBgain(4, gain, false);
        QCOMPARE(sent(), expected);
        // A gain from the unit also selects its band.
        QCOMPARE(record(0).selectedBand(), 4);
        QCOMPARE(record(0).dBgain(4), gain);
        QCOMPARE(record(0).isSumEnable(4), on);
        if (linked)
            QCOMPARE(record(1).isSumEnable(4), on);
    }

    // A gain that changes nothing leaves the page as it was.
    void unitGainUnchangedDoesNotRefresh()
    {
        // Band 2 is selected; then band 5 receives the gain its record already holds.
        tab(0)->selectBand(2);
        record(0).setDBgain(5, 3.0);
        tab(0)->setDBgain(5, 3.0, false);
        // The record's selection still moves to band 5, but button 2 stays checked and the plotter
        // keeps 0 dB for band 5, showing that no refresh ran.
        QCOMPARE(record(0).selectedBand(), 5);
        QVERIFY(widgets(0)->editButtons[2]->isChecked());
        QCOMPARE(tab(0)->plotter()->band(5).gain, 0.0f);
        QVERIFY(sent().isEmpty());
    }

    // The user's gain: sent, then the band on rule; a linked twin repeats both.
    void userGain_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("oldGain");
        QTest::addColumn<bool>("wasOn");
        QTest::addColumn<double>("gain");
        QTest::addColumn<QStringList>("expected");

        // A user gain (send true) always sends dBgain first, then the on switch. A gain turns an
        // off band on, and 0 dB turns an on bell or low shelf off, but not a high pass. The linked
        // twin sends its switch before its gain.
        QTest::newRow("bell off, +3 dB")
            << false << 0 << 0.0 << false << 3.0
            << QStringList{"InputEQ1Edit1dBgain=f:3", "InputEQ1Edit1isSumEnable=u:1"};
        QTest::newRow("bell on, back to 0 dB")
            << false << 0 << 3.0 << true << 0.0
            << QStringList{"InputEQ1Edit1dBgain=f:0", "InputEQ1Edit1isSumEnable=u:0"};
        QTest::newRow("low shelf on, back to 0 dB")
            << false << 3 << -2.5 << true << 0.0
            << QStringList{"InputEQ1Edit1dBgain=f:0", "InputEQ1Edit1isSumEnable=u:0"};
        QTest::newRow("high pass on, 0 dB stays on")
            << false << 6 << 0.0 << true << 0.0 << QStringList{"InputEQ1Edit1dBgain=f:0"};
        QTest::newRow("bell off, +3 dB, linked")
            << true << 0 << 0.0 << false << 3.0
            << QStringList{"InputEQ1Edit1dBgain=f:3", "InputEQ1Edit1isSumEnable=u:1",
                           "InputEQ2Edit1isSumEnable=u:1", "InputEQ2Edit1dBgain=f:3"};
    }
    void userGain()
    {
        QFETCH(bool, linked);
        QFETCH(int, type);
        QFETCH(double, oldGain);
        QFETCH(bool, wasOn);
        QFETCH(double, gain);
        QFETCH(QStringList, expected);

        record(0).setFilterType(1, type);
        record(0).setDBgain(1, oldGain);
        record(0).setIsSumEnable(1, wasOn);
        link(0, linked);
        // Selected before clearing, so the selection cannot add entries.
        tab(0)->selectBand(1);
        sent().clear();
        tab(0)->setDBgain(1, gain, true);
        QCOMPARE(sent(), expected);
    }

    // The gain widgets of the selected band send in dB; the slider in hundredths.
    void gainWidgets()
    {
        // Page 2, OutputEQ1, with band 6 selected through its button.
        widgets(2)->editButtons[6]->click();
        // -725 hundredths is -7.25 dB, which also switches the off band on.
        widgets(2)->gainSlider->setValue(-725);
        QCOMPARE(sent(), QStringList({"OutputEQ1Edit6dBgain=f:-7.25", "OutputEQ1Edit6isSumEnable=u:1"}));
        QCOMPARE(widgets(2)->gainSpinBox->value(), -7.25);
        QVERIFY(widgets(2)->enableSumButtons[6]->isChecked());
        sent().clear();
        // 0 dB switches the band off again; the slider follows to 0.
        widgets(2)->gainSpinBox->setValue(0.0);
        QCOMPARE(sent(), QStringList({"OutputEQ1Edit6dBgain=f:0", "OutputEQ1Edit6isSumEnable=u:0"}));
        QCOMPARE(widgets(2)->gainSlider->value(), 0);
    }

    // A type change sends type, the converted Q and the gain now held; then the twin's.
    void linkedHighPass()
    {
        // Band 3 is a bell with Q 0.7 and +6 dB, linked, and selected through its button.
        record(0).setFilterType(3, 0);
        record(0).setQFactor(3, 0.7);
        record(0).setDBgain(3, 6.0);
        link(0, true);
        widgets(0)->editButtons[3]->click();
        sent().clear();
        // Picking "High Pass" sends type 6, the Q of 0.5 and gain 0, then the same three for the
        // twin.
        widgets(0)->typeComboBox->setCurrentText(QStringLiteral("High Pass"));
        QCOMPARE(sent(), QStringList({"InputEQ1Edit3filterType=i:6", "InputEQ1Edit3qFactor=f:0.5",
                                      "InputEQ1Edit3dBgain=f:0", "InputEQ2Edit3filterType=i:6",
                                      "InputEQ2Edit3qFactor=f:0.5", "InputEQ2Edit3dBgain=f:0"}));
        for (int t = 0; t < 2; ++t) {
            QCOMPARE(record(t).filterType(3), 6);
            QCOMPARE(record(t).dBgain(3), 0.0);
        }
    }

    // What the page shows for the selected band's type.
    void typeRefresh_data()
    {
        // Per type: the picture shown, the Q suffix, the Q limits and whether the gain widgets are
        // enabled. Shelves use dB/Oct 3 ... 25, notch 10 ... 80, low pass 0.5 ... 2. Notch, band
        // pass and low pass disable gain.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<double>("qMin");
        QTest::addColumn<double>("qMax");
        QTest::addColumn<bool>("gainEnabled");

        QTest::newRow("bell") << 0 << "filterBell.png"
                              << " Q" << 0.2 << 25.0 << true;
        QTest::newRow("notch") << 1 << "filterNotch.png"
                               << " Q" << 10.0 << 80.0 << false;
        QTest::newRow("low shelf") << 3 << "filterLowShelf.png"
                                   << " dB/Oct" << 3.0 << 25.0 << true;
        QTest::newRow("high shelf") << 4 << "filterHighShelf.png"
                                    << " dB/Oct" << 3.0 << 25.0 << true;
        QTest::newRow("band pass") << 5 << "filterBandPass.png"
                                   << " Q" << 0.2 << 25.0 << false;
        QTest::newRow("low pass") << 7 << "filterLowPass.png"
                                  << " Q" << 0.5 << 2.0 << false;
    }
    void typeRefresh()
    {
        QFETCH(int, type);
        QFETCH(QString, image);
        QFETCH(QString, suffix);
        QFETCH(double, qMin);
        QFETCH(double, qMax);
        QFETCH(bool, gainEnabled);

        // A type from the unit (send false) on band 8 selects that band and refreshes the page,
        // but sends nothing.
        tab(0)->setFilterType(8, type, false);
        EqTabWidgets* w = widgets(0);
        QVERIFY(sent().isEmpty());
        QCOMPARE(w->typeComboBox->currentIndex(), type);
        QCOMPARE(w->typeLabel->styleSheet(), "background-image: url(:/images/" + image + ")");
        QCOMPARE(w->qValueSpinBox->suffix(), suffix);
        QCOMPARE(w->qValueSpinBox->minimum(), qMin);
        QCOMPARE(w->qValueSpinBox->maximum(), qMax);
        // The Q slider counts ten-thousandths, e.g. 0.2 gives 2000 and 80 gives 800000.
        QCOMPARE(w->qValueSlider->minimum(), int(qMin * 10000));
        QCOMPARE(w->qValueSlider->maximum(), int(qMax * 10000));
        QCOMPARE(w->gainSpinBox->isEnabled(), gainEnabled);
        QCOMPARE(w->gainSlider->isEnabled(), gainEnabled);
        QVERIFY(w->editButtons[8]->isChecked());
        QVERIFY(!w->editButtons[0]->isChecked());
        QCOMPARE(tab(0)->plotter()->band(8).filterType, type);
        // The plotter's Q limits follow the record's.
        QCOMPARE(tab(0)->plotter()->band(8).qMin, record(0).qValueMin(8));
        QCOMPARE(tab(0)->plotter()->band(8).qMax, record(0).qValueMax(8));
    }

    // Frequencies are whole hertz; the slider is log10(Hz) x 100000.
    void frequency_data()
    {
        QTest::addColumn<int>("sliderValue");
        QTest::addColumn<int>("hz");
        // 300000 is log10(1000) × 100000. 10^2.64345 is about 439.997, so the 440 Hz row expects
        // the nearest whole hertz rather than the truncated 439.
        QTest::newRow("1 kHz") << 300000 << 1000;
        QTest::newRow("20 Hz") << 130103 << 20;
        QTest::newRow("20 kHz") << 430103 << 20000;
        QTest::newRow("440 Hz") << 264345 << 440;
    }
    void frequency()
    {
        QFETCH(int, sliderValue);
        QFETCH(int, hz);

        // Band 2 is selected first; moving the slider then sends only the frequency.
        widgets(0)->editButtons[2]->click();
        widgets(0)->frequencySlider->setValue(sliderValue);
        QCOMPARE(sent(), QStringList{QStringLiteral("InputEQ1Edit2frequency=i:%1").arg(hz)});
        QCOMPARE(widgets(0)->frequencySpinBox->value(), hz);
        QCOMPARE(tab(0)->plotter()->band(2).frequency, hz);
    }
    void frequencyTruncates()
    {
        // A user frequency of 1000.9 Hz is sent and stored as 1000.
        tab(0)->setFrequency(0, 1000.9, true);
        QCOMPARE(sent(), QStringList{"InputEQ1Edit0frequency=i:1000"});
        QCOMPARE(record(0).frequency(0), 1000);
        // ln(1000) / ln(10) x 100000 falls just short of 300000.
        QCOMPARE(widgets(0)->frequencySlider->value(), 299999);
        // log10(20) × 100000 is 130102.9996..., so this direction truncates to 130102, one below
        // the slider value the frequency row uses for 20 Hz.
        QCOMPARE(EQTabUiController::frequencyToSlider(20), 130102);
        QCOMPARE(EQTabUiController::frequencyToSlider(20000), 430102);
    }
    // A unit's frequency of 0 Hz or less puts the slider at its bottom.
    void frequencyBelowOneHertz()
    {
        // log10(1) is 0, and 0 Hz or negative values also give 0 instead of a logarithm.
        QCOMPARE(EQTabUiController::frequencyToSlider(1), 0);
        QCOMPARE(EQTabUiController::frequencyToSlider(0), 0);
        QCOMPARE(EQTabUiController::frequencyToSlider(-5), 0);
        // 0 lies below the slider's range, and QSlider clamps it to its minimum.
        tab(0)->setFrequency(0, 0, false);
        QCOMPARE(widgets(0)->frequencySlider->value(), widgets(0)->frequencySlider->minimum());
    }

    // Q or bandwidth: the button only switches the display (the twin's too).
    void bandwidthMode()
    {
        link(0, true);
        // Band 0 is a bell with Q 0.7; band 1 is a low shelf (type 3) with 12.
        record(0).setQFactor(0, 0.7);
        record(0).setFilterType(1, 3);
        record(0).setQFactor(1, 12.0);
        // Linked again after the direct record edits, so record 1 receives the copy described in
        // linkCopiesAndDisables.
        m_f->controller->onInputLinkChanged(true);
        widgets(0)->qAndBWButton->click();
        QVERIFY(sent().isEmpty());
        QVERIFY(record(0).isBandwidth());
        QVERIFY(record(1).isBandwidth());
        QVERIFY(widgets(1)->qAndBWButton->isChecked());
        // The bell's Q 0.7 is shown as bandwidth in octaves, 1.92. The slider keeps
        // ten-thousandths of the unrounded value, 19168.
        QCOMPARE(widgets(0)->qValueSpinBox->suffix(), QStringLiteral(" Oc"));
        QCOMPARE(widgets(0)->qValueSpinBox->value(), 1.92);
        QCOMPARE(widgets(0)->qValueSlider->value(), 19168);

        // Selecting the shelf shows its value in Oct/dB.
        widgets(0)->editButtons[1]->click();
        QCOMPARE(widgets(0)->qValueSpinBox->suffix(), QStringLiteral(" Oct/dB"));
        QCOMPARE(widgets(0)->qValueSpinBox->value(), 2.5);
        widgets(0)->qValueSpinBox->setValue(3.0);
        // 3.0 Oct/dB is converted back to Q 10 and sent for both pages.
        QCOMPARE(sent(), QStringList({"InputEQ1Edit1qFactor=f:10", "InputEQ2Edit1qFactor=f:10"}));
        QCOMPARE(record(1).qFactor(1), 10.0);
    }

    // The Q slider sends Q in ten-thousandths.
    void qSlider()
    {
        // Page 3, band 9: 12345 ten-thousandths is Q 1.2345.
        widgets(3)->editButtons[9]->click();
        widgets(3)->qValueSlider->setValue(12345);
        QCOMPARE(sent(), QStringList{f("OutputEQ2Edit9qFactor", 1.2345f)});
        QCOMPARE(tab(3)->plotter()->band(9).q, 1.2345f);
    }

    // The delay goes to the unit in ms whatever unit it is shown in.
    void delay_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("sliderStep");
        QTest::addColumn<double>("msPerStep");
        // Unit index in the delay type box. A slider step is 0.001 ms in ms, and 1 mm of sound
        // travel at 343.26 m/s, i.e. 1/343.26 ms, for both mm and m. For inches it is 0.0254 m /
        // 343.26 m/s in ms.
        QTest::newRow("ms") << 0 << 1 << 0.001;
        QTest::newRow("mm") << 6 << 1 << 1.0 / 343.26;
        QTest::newRow("m") << 4 << 1 << 1.0 / 343.26;
        QTest::newRow("inch") << 3 << 1 << 0.0254 / 343.26 * 1000;
    }
    void delay()
    {
        QFETCH(int, unit);
        QFETCH(int, sliderStep);
        QFETCH(double, msPerStep);

        EqTabWidgets* w = widgets(0);
        // Changing the unit is stored but sends nothing.
        w->delayTypeComboBox->setCurrentIndex(unit);
        QVERIFY(sent().isEmpty());
        QCOMPARE(record(0).delayType(), unit);
        // Moved 100 steps up first; the single step after that measures the per-step change, and
        // each setValue sends one delay.
        const int start = w->delaySlider->value() + 100;
        w->delaySlider->setValue(start);
        const double before = record(0).delay();
        w->delaySlider->setValue(start + sliderStep);
        QVERIFY2(std::abs(record(0).delay() - before - msPerStep) < 1e-9 * (1 + msPerStep),
                 qPrintable(QString::number(record(0).delay() - before)));
        QCOMPARE(sent().size(), 2);
        QCOMPARE(sent().last(), f("InputEQ1Delay", float(record(0).delay())));
    }
    void delayTypedInMillimetres()
    {
        widgets(0)->delayTypeComboBox->setCurrentIndex(6);
        widgets(0)->delaySpinBox->setValue(10.0);
        QCOMPARE(sent().size(), 1);
        QVERIFY(sent().first().startsWith("InputEQ1Delay=f:"));
        QVERIFY(std::abs(sentFloat(sent().first()) - 0.0291324) < 1e-7);
        // 686520 = 343.26 × 2000: the millimetres sound covers in 2000 ms at 343.26 m/s. Likewise
        // 10 mm gives 10 / 343.26 ≈ 0.0291324 ms.
        QCOMPARE(widgets(0)->delaySpinBox->maximum(), 686520.0);
        QCOMPARE(widgets(0)->delaySlider->maximum(), 686520);
    }

    // The band buttons: on buttons send, select buttons only select.
    void bandButtons()
    {
        // An on button sends its switch and also selects its band.
        widgets(1)->enableSumButtons[7]->click();
        QCOMPARE(sent(), QStringList{"InputEQ2Edit7isSumEnable=u:1"});
        QCOMPARE(record(1).selectedBand(), 7);
        QVERIFY(widgets(1)->editButtons[7]->isChecked());
        sent().clear();
        widgets(1)->editButtons[2]->click();
        QCOMPARE(record(1).selectedBand(), 2);
        QVERIFY(!widgets(1)->editButtons[7]->isChecked());
        // Turning the selected button off does nothing.
        emit widgets(1)->editButtons[2]->toggled(false);
        QCOMPARE(record(1).selectedBand(), 2);
        QVERIFY(sent().isEmpty());
    }

    // While linked every edit of the first page is repeated on the second; values from
    // the unit are only shown on their own page.
    void twinMirroring_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");

        // User edits (send true) are sent for the first page, then for its twin. Select and delay
        // unit are mirrored without sending. A frequency from the unit is neither sent nor
        // mirrored. The drag sends its own frequency, gain and switch, then the twin's switch,
        // frequency and gain.
        QTest::newRow("frequency") << 0 << true << "frequency"
                                   << QStringList{"InputEQ1Edit2frequency=i:440",
                                                  "InputEQ2Edit2frequency=i:440"};
        QTest::newRow("frequency, unlinked")
            << 0 << false << "frequency" << QStringList{"InputEQ1Edit2frequency=i:440"};
        QTest::newRow("q") << 2 << true << "q"
                           << QStringList{"OutputEQ1Edit2qFactor=f:2.5", "OutputEQ2Edit2qFactor=f:2.5"};
        QTest::newRow("on") << 2 << true << "on"
                            << QStringList{"OutputEQ1Edit2isSumEnable=u:1", "OutputEQ2Edit2isSumEnable=u:1"};
        QTest::newRow("delay") << 0 << true << "delay"
                               << QStringList{"InputEQ1Delay=f:5", "InputEQ2Delay=f:5"};
        QTest::newRow("select") << 0 << true << "select" << QStringList();
        QTest::newRow("delay unit") << 2 << true << "delay unit" << QStringList();
        QTest::newRow("from the unit") << 0 << true << "unit frequency" << QStringList();
        QTest::newRow("drag") << 2 << true << "drag"
                              << QStringList{"OutputEQ1Edit2frequency=i:440", "OutputEQ1Edit2dBgain=f:-3",
                                             "OutputEQ1Edit2isSumEnable=u:1", "OutputEQ2Edit2isSumEnable=u:1",
                                             "OutputEQ2Edit2frequency=i:440", "OutputEQ2Edit2dBgain=f:-3"};
    }
    void twinMirroring()
    {
        QFETCH(int, first);
        QFETCH(bool, linked);
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);

        link(first, linked);
        sent().clear();
        EQTabUiController* page = tab(first);
        if (operation == "frequency")
            page->setFrequency(2, 440.0, true);
        else if (operation == "q")
            page->setQFactor(2, 2.5, true);
        else if (operation == "on")
            page->setIsSumEnable(2, true, true);
        else if (operation == "delay")
            page->setDelay(5.0, 0, true);
        else if (operation == "select")
            page->selectBand(7);
        else if (operation == "delay unit")
            page->setDelayType(6);
        else if (operation == "unit frequency")
            page->setFrequency(2, 440.0, false);
        else if (operation == "drag")
            page->setFrequencyAndDBgain(2, 440.0, -3.0, true);
        QCOMPARE(sent(), expected);

        EqTabParameters& own = record(first);
        EqTabParameters& twin = record(first + 1);
        // True when the twin should hold the same state as the edited page.
        const bool follows = linked && operation != "unit frequency";
        // Band 2's default is 100 Hz, so an operation that leaves it unchanged matches the twin's
        // frequency anyway.
        QCOMPARE(twin.frequency(2) == own.frequency(2), follows || own.frequency(2) == 100);
        // An unlinked twin keeps its defaults: band 0 selected, delay type 0 and delay 0.
        QCOMPARE(twin.selectedBand(), follows ? own.selectedBand() : 0);
        QCOMPARE(twin.delayType(), follows ? own.delayType() : 0);
        QCOMPARE(twin.delay(), follows ? own.delay() : 0.0);
    }

    // Linking copies the first record over the second, sends nothing and leaves the
    // second page only its band select, window, labels and save buttons.
    void linkCopiesAndDisables()
    {
        // Output record 2 is edited directly, so nothing is sent before linking.
        EqTabParameters& source = record(2);
        source.setFilterType(4, 6);
        source.setFrequency(4, 333);
        source.setQFactor(4, 1.5);
        source.setIsSumEnable(4, true);
        source.setDBgain(9, -2.0);
        source.setSelectedBand(9);
        source.setBandwidthMode(true);
        source.setDelayType(5);
        source.setDelay(12.5, 0);
        // Linking copies the record without sending anything.
        m_f->controller->onOutputLinkChanged(true);
        QVERIFY(sent().isEmpty());

        EqTabParameters& copy = record(3);
        for (int b = 0; b < 10; ++b) {
            QCOMPARE(copy.filterType(b), source.filterType(b));
            QCOMPARE(copy.frequency(b), source.frequency(b));
            QCOMPARE(copy.qFactor(b), source.qFactor(b));
            QCOMPARE(copy.qValueMin(b), source.qValueMin(b));
            QCOMPARE(copy.qValueMax(b), source.qValueMax(b));
            QCOMPARE(copy.dBgain(b), source.dBgain(b));
            QCOMPARE(copy.isSumEnable(b), source.isSumEnable(b));
        }
        QCOMPARE(copy.selectedBand(), 9);
        QVERIFY(copy.isBandwidth());
        QCOMPARE(copy.delayType(), 5);
        QCOMPARE(copy.delay(), 12.5);

        EqTabWidgets* w = widgets(3);
        // Every editing widget of the second page must be disabled.
        QWidget* editing[] = {w->typeComboBox,  w->plotWidget,   w->frequencySpinBox, w->frequencySlider,
                              w->qValueSpinBox, w->qValueSlider, w->qAndBWButton,     w->gainSpinBox,
                              w->gainSlider,    w->delaySpinBox, w->delaySlider,      w->delayTypeComboBox};
        for (QWidget* widget : editing)
            QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
        // Band on buttons are disabled; band select buttons stay usable.
        for (int b = 0; b < 10; ++b) {
            QVERIFY(!w->enableSumButtons[b]->isEnabled());
            QVERIFY(w->editButtons[b]->isEnabled());
        }
        QVERIFY(w->gotoEQWindowButton->isEnabled());
        QVERIFY(w->tracerTextButton->isEnabled());
        QVERIFY(w->saveEQPNGButton->isEnabled());
        // The second page's widgets show the copied values.
        QCOMPARE(w->delayTypeComboBox->currentIndex(), 5);
        QVERIFY(w->editButtons[9]->isChecked());
        QCOMPARE(tab(3)->plotter()->band(4).frequency, 333);

        // Unlinked, the second page keeps the copy and is editable again; a band
        // without gain keeps its gain widgets off.
        m_f->controller->onOutputLinkChanged(false);
        QVERIFY(sent().isEmpty());
        QCOMPARE(copy.frequency(4), 333);
        QVERIFY(w->typeComboBox->isEnabled());
        QVERIFY(w->enableSumButtons[0]->isEnabled());
        QVERIFY(w->gainSpinBox->isEnabled());
        // Band 4 is a high pass in the copy, so selecting it disables the gain widgets.
        w->editButtons[4]->click();
        QVERIFY(!w->gainSpinBox->isEnabled());
        // Selecting band 4 in the source before relinking makes the copy select it too, so after
        // unlinking the gain widgets stay off.
        source.setSelectedBand(4);
        m_f->controller->onOutputLinkChanged(true);
        m_f->controller->onOutputLinkChanged(false);
        QVERIFY(!w->gainSpinBox->isEnabled());
    }

    // Each output's crossover sum reaches only its own page; inputs never get one.
    void crossoverSums()
    {
        const QVector<double> minus3(1000, -3.0);
        const QVector<double> minus6(1000, -6.0);
        // Output 1's sum goes to page 2 and output 2's to page 3. With every band off, those
        // pages' sums equal the flat curve, while the input pages stay at 0.
        m_f->controller->onOutput1XOverSumChanged(minus3);
        m_f->controller->onOutput2XOverSumChanged(minus6);
        const double expected[] = {0.0, 0.0, -3.0, -6.0};
        for (int t = 0; t < 4; ++t) {
            for (int i : {0, 500, 999})
                QCOMPARE(tab(t)->plotter()->sumCurve()[i], expected[t]);
        }
        QVERIFY(sent().isEmpty());
    }
};

ZOR_TEST_MAIN(TestEqTabController)
#include "tst_eqtabcontroller.moc"
