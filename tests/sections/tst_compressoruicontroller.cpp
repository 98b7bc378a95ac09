/*
 * Checks CompressorUiController against the mixer form's compressor and RMS limiter widgets. Each
 * test gets a fresh MixerForm, a CompressorData record, a SentValueRecorder and a controller built
 * over the form's ui and that record, with the first updateUi already run and the recorder
 * emptied. Edits applied to named widgets must produce exactly the expected sent lines and widget
 * texts. Values arriving through the ICompressortDataListener calls, and link toggles that copy
 * channel 1 into channel 2, must change the widgets and the record but send nothing. Tables write
 * widget states as name=value and sent lines as a name, a type letter and a value.
 */
#include "../forms/MixerFormFixture.h"
#include "FormProbe.h"
#include "SentValueRecorder.h"
#include "TestMain.h"
#include "sections/CompressorUiController.h"
#include "sections/data/CompressorData.h"
#include "ui_MixerWindow.h"

#include <QLocale>
#include <functional>

using zortest::applyEdits;
using zortest::widgetStates;

namespace {

using Operation = std::function<void(ICompressortDataListener&, double)>;

// The listener operations the tables use, by name.
Operation operation(const QString& name)
{
    // Built once, on the first call. Each lambda forwards the table's double, truncated with int()
    // for the time setters. A name missing here yields an empty std::function, whose call throws
    // std::bad_function_call, so every operation named in incomingValues_data must be listed.
    static const QHash<QString, Operation> kOperations{
        {"input1Threshold",
         [](ICompressortDataListener& l, double v) { l.onInput1CompressorThresholdChanged(v); }},
        {"input1Attack",
         [](ICompressortDataListener& l, double v) { l.onInput1CompressorAttackTimeChanged(int(v)); }},
        {"input2Hold",
         [](ICompressortDataListener& l, double v) { l.onInput2CompressorHoldTimeChanged(int(v)); }},
        {"output1Release",
         [](ICompressortDataListener& l, double v) { l.onOutput1CompressorReleaseTimeChanged(int(v)); }},
        {"output2Ratio", [](ICompressortDataListener& l, double v) { l.onOutput2CompressorRatioChanged(v); }},
        {"output2Gain", [](ICompressortDataListener& l, double v) { l.onOutput2CompressorDBgainChanged(v); }},
        {"rms1Level",
         [](ICompressortDataListener& l, double v) { l.onInput1RMSLimiterLevelControlChanged(v); }},
        {"rms2Release",
         [](ICompressortDataListener& l, double v) { l.onInput2RMSLimiterReleaseTimeChanged(int(v)); }},
    };
    return kOperations.value(name);
}

// These are the panels that linking the inputs must disable, including the second RMS limiter; the
// output list has no limiter panel.
const char* const kInput2Panels[] = {"RMSLimiter2Widget", "input2TresholdWidget", "input2AttackWidget",
                                     "input2HoldWidget",  "input2ReleaseWidget",  "input2RatioWidget",
                                     "input2GainWidget"};
const char* const kOutput2Panels[] = {"output2TresholdWidget", "output2AttackWidget", "output2HoldWidget",
                                      "output2ReleaseWidget",  "output2RatioWidget",  "output2GainWidget"};

} // namespace

class TestCompressorUiController : public QObject
{
    Q_OBJECT

    std::unique_ptr<zortest::MixerForm> m_form;
    std::unique_ptr<CompressorData> m_data;
    std::unique_ptr<zortest::SentValueRecorder> m_sent;
    // Holds pointers into the form's ui and into m_data; cleanup resets it before either of them.
    std::unique_ptr<CompressorUiController> m_controller;

    QWidget* root() const { return m_form->window.get(); }

    // Takes the array by reference so N is the name count. A missing widget fails just like a
    // wrong enabled state, with the widget name as the message.
    template <size_t N>
    void verifyEnabled(const char* const (&names)[N], bool enabled)
    {
        for (const char* name : names) {
            auto* widget = root()->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(widget && widget->isEnabled() == enabled, name);
        }
    }

private slots:
    // The C locale fixes the decimal point in the spin box texts the tables compare, such as
    // 12.3:1 and -2.50dB.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        m_form = std::make_unique<zortest::MixerForm>();
        m_data = std::make_unique<CompressorData>();
        m_sent = std::make_unique<zortest::SentValueRecorder>();
        m_controller = std::make_unique<CompressorUiController>(&m_form->ui, m_data.get());
        m_controller->updateUi();
        // Drops whatever construction and the first updateUi recorded, so each test's log holds
        // only its own sends.
        m_sent->clear();
    }

    void cleanup()
    {
        // The controller goes first since it points into the form's ui and the record; m_data is
        // left for the next init to replace.
        m_controller.reset();
        m_sent.reset();
        m_form.reset();
    }

    void edits_data()
    {
        QTest::addColumn<bool>("inputLinked");
        QTest::addColumn<bool>("outputLinked");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("shown");

        // Time sliders hold 100000·log10(ms): 100000 is 10 ms and 169897 is 50 ms. Each value is
        // sent as an int, and the spin box shows the last one.
        QTest::newRow("attack slider to the nearest ms")
            << false << false << QStringList{"input1AttackSlider=100000", "input1AttackSlider=169897"}
            << QStringList{"Input1CompressorAttackTime i 10", "Input1CompressorAttackTime i 50"}
            << QStringList{"input1AttackSpinBox=50ms"};
        // The reverse path: 50 ms typed into the spin box puts the slider at 169897.
        QTest::newRow("attack spin box moves the slider")
            << false << false << QStringList{"input1AttackSpinBox=60", "input1AttackSpinBox=50"}
            << QStringList{"Input1CompressorAttackTime i 60", "Input1CompressorAttackTime i 50"}
            << QStringList{"input1AttackSlider=169897"};
        // The range ends: 1 ms from the spin box, and slider 400000 = 100000·log10(10000), which
        // gives 10000 ms.
        QTest::newRow("shortest and longest time")
            << false << false << QStringList{"output2HoldSpinBox=1", "output2HoldSlider=400000"}
            << QStringList{"Output2CompressorHoldTime i 1", "Output2CompressorHoldTime i 10000"}
            << QStringList{"output2HoldSpinBox=10000ms"};
        // Ratio sliders count tenths, so 250 is 25.0, which the spin box shows as inf:1.
        QTest::newRow("ratio at its maximum")
            << false << false << QStringList{"output1RatioSlider=250"}
            << QStringList{"Output1CompressorRatio f 25.000"} << QStringList{"output1RatioSpinBox=inf:1"};
        QTest::newRow("ratio slider")
            << false << false << QStringList{"input1RatioSlider=123"}
            << QStringList{"Input1CompressorRatio f 12.300"} << QStringList{"input1RatioSpinBox=12.3:1"};
        // Gain sliders count hundredths of a dB, so -250 is -2.50 dB.
        QTest::newRow("negative gain")
            << false << false << QStringList{"input2GainSlider=-250"}
            << QStringList{"Input2CompressordBgain f -2.500"} << QStringList{"input2GainSpinBox=-2.50dB"};
        // With the inputs linked, one RMS release edit sends both channels, and the second spin
        // box follows.
        QTest::newRow("linked RMS release")
            << true << false << QStringList{"RMSLimiter1ReleaseSpinBox=80"}
            << QStringList{"Input1RMSLimiterReleaseTime i 80", "Input2RMSLimiterReleaseTime i 80"}
            << QStringList{"RMSLimiter2ReleaseSpinBox=80"};
        QTest::newRow("linked RMS level")
            << true << false << QStringList{"RMSLimiter1dBuSlider=1000"}
            << QStringList{"Input1RMSLimiterLevelControl f 10.000", "Input2RMSLimiterLevelControl f 10.000"}
            << QStringList{"RMSLimiter1dBuSpinBox=10.00", "RMSLimiter2dBuSlider=1000",
                           "RMSLimiter2dBuSpinBox=10.00"};
        // Threshold sliders count hundredths, so 30.5 dBu puts both sliders at 3050 when the
        // outputs are linked.
        QTest::newRow("linked output threshold")
            << false << true << QStringList{"output1TresholdSpinBox=30.5"}
            << QStringList{"Output1CompressorTreshold f 30.500", "Output2CompressorTreshold f 30.500"}
            << QStringList{"output1TresholdSlider=3050", "output2TresholdSlider=3050",
                           "output2TresholdSpinBox=30.50dBu"};
        QTest::newRow("linked input threshold from the slider")
            << true << false << QStringList{"input1TresholdSlider=-1234"}
            << QStringList{"Input1CompressorTreshold f -12.340", "Input2CompressorTreshold f -12.340"}
            << QStringList{"input2TresholdSpinBox=-12.34dBu", "input2TresholdSlider=-1234"};
        // Output 2 keeps the 42.00 dBu it held after init.
        QTest::newRow("input link does not reach the outputs")
            << true << false << QStringList{"output1TresholdSpinBox=30.5"}
            << QStringList{"Output1CompressorTreshold f 30.500"}
            << QStringList{"output2TresholdSpinBox=42.00dBu"};
        // 230103 = 100000·log10(200), so 200 ms goes out for input 1 only, and input 2 keeps 100
        // ms.
        QTest::newRow("output link does not reach the inputs")
            << false << true << QStringList{"input1HoldSlider=230103"}
            << QStringList{"Input1CompressorHoldTime i 200"}
            << QStringList{"input1HoldSpinBox=200ms", "input2HoldSpinBox=100ms"};
        // With both links on, edits on channel 2 send only channel 2, and channel 1 keeps 500 ms
        // and 0.00 dB.
        QTest::newRow("channel 2 never repeats on channel 1")
            << true << true << QStringList{"input2ReleaseSpinBox=700", "output2GainSpinBox=3"}
            << QStringList{"Input2CompressorReleaseTime i 700", "Output2CompressordBgain f 3.000"}
            << QStringList{"input1ReleaseSpinBox=500ms", "output1GainSpinBox=0.00dB"};
    }

    void edits()
    {
        QFETCH(bool, inputLinked);
        QFETCH(bool, outputLinked);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, shown);
        // The recorder is given the same link state the controller is given below.
        m_sent->inputLinked = inputLinked;
        m_sent->outputLinked = outputLinked;
        m_controller->onInputLinkChanged(inputLinked);
        m_controller->onOutputLinkChanged(outputLinked);
        // Cleared after the link changes, so only the sends caused by the edits are compared.
        m_sent->clear();
        applyEdits(root(), edits);
        QCOMPARE(m_sent->lines(), sent);
        QCOMPARE(widgetStates(root(), shown), shown);
    }

    void incomingValues_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("shown");

        // An incoming value lands on both widgets of a control: 50 ms shows as slider 169897.
        QTest::newRow("attack") << false << "input1Attack" << 50.0
                                << QStringList{"input1AttackSlider=169897", "input1AttackSpinBox=50ms"};
        // 1 ms gives log10 1 = 0, which is the slider's minimum.
        QTest::newRow("hold") << false << "input2Hold" << 1.0
                              << QStringList{"input2HoldSlider=0", "input2HoldSpinBox=1ms"};
        QTest::newRow("release") << false << "output1Release" << 10000.0
                                 << QStringList{"output1ReleaseSlider=400000",
                                                "output1ReleaseSpinBox=10000ms"};
        QTest::newRow("ratio") << false << "output2Ratio" << 25.0
                               << QStringList{"output2RatioSlider=250", "output2RatioSpinBox=inf:1"};
        QTest::newRow("gain") << false << "output2Gain" << -11.5
                              << QStringList{"output2GainSlider=-1150", "output2GainSpinBox=-11.50dB"};
        QTest::newRow("RMS level") << false << "rms1Level" << -7.0
                                   << QStringList{"RMSLimiter1dBuSlider=-700", "RMSLimiter1dBuSpinBox=-7.00"};
        QTest::newRow("RMS release") << false << "rms2Release" << 30.0
                                     << QStringList{"RMSLimiter2ReleaseSpinBox=30"};
        // While linked, a value for input 1 still updates only input 1's widgets; input 2 keeps
        // the 24.00 dBu it held.
        QTest::newRow("linked: input 1 only")
            << true << "input1Threshold" << 10.5
            << QStringList{"input1TresholdSpinBox=10.50dBu", "input1TresholdSlider=1050",
                           "input2TresholdSpinBox=24.00dBu"};
        // A time of 0 has no logarithm: the slider rests at its minimum.
        QTest::newRow("time of zero") << false << "input1Attack" << 0.0
                                      << QStringList{"input1AttackSlider=0", "input1AttackSpinBox=1ms"};
    }

    void incomingValues()
    {
        QFETCH(bool, linked);
        // This local name hides the operation() helper, so the call below qualifies the helper
        // with ::.
        QFETCH(QString, operation);
        QFETCH(double, value);
        QFETCH(QStringList, shown);
        m_sent->inputLinked = linked;
        m_controller->onInputLinkChanged(linked);
        m_sent->clear();
        ::operation(operation)(*m_controller, value);
        // The widgets show the value, and the empty log shows that an incoming value is not sent
        // back.
        QCOMPARE(widgetStates(root(), shown), shown);
        QVERIFY(m_sent->sent.isEmpty());
    }

    void inputLinkCopiesWithoutSending()
    {
        // Sets every input 1 field before linking, so the copy made by the link can be checked
        // field by field.
        m_controller->onInput1CompressorThresholdChanged(-3.0);
        m_controller->onInput1CompressorAttackTimeChanged(7);
        m_controller->onInput1CompressorHoldTimeChanged(8);
        m_controller->onInput1CompressorReleaseTimeChanged(900);
        m_controller->onInput1CompressorRatioChanged(2.5);
        m_controller->onInput1CompressorDBgainChanged(1.5);
        m_controller->onInput1RMSLimiterLevelControlChanged(-5.0);
        m_controller->onInput1RMSLimiterReleaseTimeChanged(40);
        // Linking copies input 1 into input 2, both in the record and in the widgets, and disables
        // only the input 2 panels.
        m_controller->onInputLinkChanged(true);
        verifyEnabled(kInput2Panels, false);
        verifyEnabled(kOutput2Panels, true);
        const CompressorValues& in2 = m_data->input2;
        QCOMPARE(in2.treshold, -3.0);
        QCOMPARE(in2.attackTime, 7);
        QCOMPARE(in2.holdTime, 8);
        QCOMPARE(in2.releaseTime, 900);
        QCOMPARE(in2.ratio, 2.5);
        QCOMPARE(in2.dBgain, 1.5);
        QCOMPARE(m_data->rmsLimiter2.levelControl, -5.0);
        QCOMPARE(m_data->rmsLimiter2.releaseTime, 40);
        // A ratio of 2.5 shows as slider 25, counted in tenths.
        const QStringList shown{"input2AttackSpinBox=7ms", "input2RatioSlider=25",
                                "RMSLimiter2ReleaseSpinBox=40"};
        QCOMPARE(widgetStates(root(), shown), shown);
        // Unlinking re-enables the panels and leaves the copied values in place.
        m_controller->onInputLinkChanged(false);
        verifyEnabled(kInput2Panels, true);
        QCOMPARE(in2.attackTime, 7);
        QVERIFY(m_sent->sent.isEmpty());
    }

    void outputLinkCopiesWithoutSending()
    {
        m_controller->onOutput1CompressorHoldTimeChanged(33);
        // The input 1 change lets the test confirm that the output link copies outputs only.
        m_controller->onInput1CompressorHoldTimeChanged(44);
        m_controller->onOutputLinkChanged(true);
        verifyEnabled(kOutput2Panels, false);
        verifyEnabled(kInput2Panels, true);
        QCOMPARE(m_data->output2.holdTime, 33);
        // Input 2 keeps its starting 100 ms hold.
        QCOMPARE(m_data->input2.holdTime, 100);
        m_controller->onOutputLinkChanged(false);
        verifyEnabled(kOutput2Panels, true);
        QVERIFY(m_sent->sent.isEmpty());
    }

    // After the record's reset (a demo unit shown) the widgets show the defaults again.
    void updateUiShowsTheRecord()
    {
        m_controller->onOutput1CompressorReleaseTimeChanged(5000);
        m_controller->onInput2RMSLimiterLevelControlChanged(-20.0);
        // The reset returns the record to its starting values while the widgets still show the
        // edits; updateUi then redraws the widgets from the record.
        m_data->reset();
        m_controller->updateUi();
        const QStringList shown{"output1ReleaseSpinBox=50ms", "RMSLimiter2dBuSpinBox=24.00",
                                "RMSLimiter2dBuSlider=2400", "input1RatioSlider=50",
                                "output1TresholdSpinBox=42.00dBu"};
        QCOMPARE(widgetStates(root(), shown), shown);
        QVERIFY(m_sent->sent.isEmpty());
    }
};

ZOR_TEST_MAIN(TestCompressorUiController)
#include "tst_compressoruicontroller.moc"
