/*
 * Tests LimiterUiController against a real mixer form and two LimiterThresholdCalculator objects,
 * one per output. Each test builds a fresh form, both calculators and a SentValueRecorder, then
 * sets ZOR-TWO model defaults before any checks. Data-driven rows drive the controller from two
 * sides: user edits applied to named widgets through applyEdits, and device values pushed in
 * through the ILimiterDataListener slots. Each row then compares what the recorder captured, as
 * "Name type value" lines, with what widgetStates reads back as "widget=value" strings. The link
 * between outputs is switched with onOutputLinkChanged, and the recorder's outputLinked flag is
 * set to match.
 */
#include "../forms/MixerFormFixture.h"
#include "FormProbe.h"
#include "SentValueRecorder.h"
#include "TestMain.h"
#include "sections/LimiterUiController.h"
#include "sections/data/LimiterThresholdCalculator.h"
#include "ui_MixerWindow.h"

#include <QLocale>

using zortest::applyEdits;
using zortest::widgetStates;

namespace {

// Seven output 2 widget names; each also exists with a "_2" suffix, which makes the fourteen
// widgets checked below.
const char* const kOutput2Widgets[] = {
    "limiter2VpkSpinBox",  "limiter2VpkSlider",  "limiter2VpkLinkSpinBox", "limiter2OhmSpinBox",
    "limiter2WattSpinBox", "limiter2dBuSpinBox", "limiter2ReleaseSpinBox"};

} // namespace

class TestLimiterUiController : public QObject
{
    Q_OBJECT

    std::unique_ptr<zortest::MixerForm> m_form;
    // Both calculators are owned here and lent to the controller as raw pointers, so they must
    // outlive it.
    std::unique_ptr<LimiterThresholdCalculator> m_output1;
    std::unique_ptr<LimiterThresholdCalculator> m_output2;
    std::unique_ptr<zortest::SentValueRecorder> m_sent;
    std::unique_ptr<LimiterUiController> m_controller;

    QWidget* root() const { return m_form->window.get(); }

    // Output 2's fourteen widgets are enabled exactly when expected.
    void verifyOutput2Enabled(bool enabled)
    {
        for (const char* name : kOutput2Widgets) {
            // The empty suffix checks the widget itself, and "_2" checks its twin on the form.
            for (const QString& copy : {QString(), QStringLiteral("_2")}) {
                auto* widget = root()->findChild<QWidget*>(QLatin1String(name) + copy);
                // A missing widget fails the check too, and the message names the widget that
                // failed.
                QVERIFY2(widget && widget->isEnabled() == enabled, qPrintable(QLatin1String(name) + copy));
            }
        }
    }

private slots:
    // The C locale makes widgets and sent lines use '.' as the decimal mark, as in "39.03" and "f
    // 34.771".
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        m_form = std::make_unique<zortest::MixerForm>();
        // Both outputs start from identical settings, so output 2's expected values mirror output
        // 1's until a row changes one of them.
        m_output1 = std::make_unique<LimiterThresholdCalculator>(39.04, 4.0, 2);
        m_output2 = std::make_unique<LimiterThresholdCalculator>(39.04, 4.0, 2);
        m_sent = std::make_unique<zortest::SentValueRecorder>();
        m_controller = std::make_unique<LimiterUiController>(&m_form->ui, m_output1.get(), m_output2.get());
        // Defaults are applied before updateUi so the widgets first show the ZOR-TWO limits, such
        // as 39.03 dBu and 1200 W.
        m_controller->setModelDefaults(2);
        m_controller->updateUi();
        // Setup traffic is discarded so each test sees only what it causes itself.
        m_sent->clear();
    }

    void cleanup()
    {
        // The controller goes first because it holds pointers into the form's ui and the
        // calculators; the calculators are replaced at the next init.
        m_controller.reset();
        m_sent.reset();
        m_form.reset();
    }

    void edits_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("shown");

        // The slider first goes to 60 so that the move to 98 is a real change; 98 Vpk is sent as
        // the 39.031 dBu ceiling, not as something higher.
        QTest::newRow("vpk slider at the maximum is clamped")
            << false << QStringList{"limiter1VpkSlider=60", "limiter1VpkSlider=98"}
            << QStringList{"Output1LimiterdBu f 34.771", "Output1LimiterdBu f 39.031"}
            << QStringList{"limiter1VpkSlider=98",      "limiter1VpkSpinBox=98",
                           "limiter1VpkLinkSpinBox=98", "limiter1VpkSlider_2=98",
                           "limiter1VpkSpinBox_2=98",   "limiter1VpkLinkSpinBox_2=98",
                           "limiter1WattSpinBox=1200",  "limiter1WattSpinBox_2=1200",
                           "limiter1dBuSpinBox=39.03",  "limiter1dBuSpinBox_2=39.03"};
        QTest::newRow("vpk spin box")
            << false << QStringList{"limiter1VpkSpinBox=50"} << QStringList{"Output1LimiterdBu f 33.188"}
            << QStringList{"limiter1VpkSlider_2=50", "limiter1dBuSpinBox_2=33.19", "limiter1WattSpinBox=313"};
        // The numbers fit watts = Vpk²/(2·ohm): 100 W into 4 ohms needs √800 ≈ 28.3 Vpk, shown as
        // 28, which is 28.239 dBu.
        QTest::newRow("watt into the load")
            << false << QStringList{"limiter1WattSpinBox_2=100"} << QStringList{"Output1LimiterdBu f 28.239"}
            << QStringList{"limiter1VpkSpinBox=28", "limiter1WattSpinBox=100"};
        // At the same 98 Vpk, doubling the load from 4 to 8 ohms halves the power from 1200 W to
        // 600 W. The load is sent before the threshold that depends on it.
        QTest::newRow("load sends load then dBu")
            << false << QStringList{"limiter1OhmSpinBox_2=8"}
            << QStringList{"Output1LimiterOhm f 8.000", "Output1LimiterdBu f 39.031"}
            << QStringList{"limiter1OhmSpinBox=8.00", "limiter1WattSpinBox=600", "limiter1WattSpinBox_2=600",
                           "limiter1VpkSpinBox=98"};
        // Unlinked, output 2's release time keeps its own value of 50.
        QTest::newRow("release time")
            << false << QStringList{"limiter1ReleaseSpinBox=70"}
            << QStringList{"Output1LimiterReleaseTime i 70"}
            << QStringList{"limiter1ReleaseSpinBox_2=70", "limiter2ReleaseSpinBox=50"};
        // Only the output that was edited is sent; output 1's threshold stays at 39.03.
        QTest::newRow("output 2 alone")
            << false << QStringList{"limiter2dBuSpinBox_2=30"} << QStringList{"Output2LimiterdBu f 30.000"}
            << QStringList{"limiter2dBuSpinBox=30.00", "limiter1dBuSpinBox=39.03"};
        // When linked, each edit on output 1 is sent for both outputs in turn and mirrored on
        // output 2's widgets.
        QTest::newRow("linked dBu") << true << QStringList{"limiter1dBuSpinBox=38"}
                                    << QStringList{"Output1LimiterdBu f 38.000", "Output2LimiterdBu f 38.000"}
                                    << QStringList{"limiter2dBuSpinBox_2=38.00"};
        // At 2 ohms the threshold falls to 34.260 dBu, which matches the 800 W and about 57 Vpk
        // shown on output 2.
        QTest::newRow("linked load") << true << QStringList{"limiter1OhmSpinBox=2"}
                                     << QStringList{"Output1LimiterOhm f 2.000", "Output1LimiterdBu f 34.260",
                                                    "Output2LimiterOhm f 2.000", "Output2LimiterdBu f 34.260"}
                                     << QStringList{"limiter2VpkSlider=57", "limiter2WattSpinBox_2=800"};
        QTest::newRow("linked release")
            << true << QStringList{"limiter1ReleaseSpinBox_2=80"}
            << QStringList{"Output1LimiterReleaseTime i 80", "Output2LimiterReleaseTime i 80"}
            << QStringList{"limiter2ReleaseSpinBox=80"};
        // The repeat takes the value the widget reported, clamped by output 2's own limits.
        QTest::newRow("linked watt above the maximum")
            << true << QStringList{"limiter1VpkSlider=60", "limiter1VpkSlider=98"}
            << QStringList{"Output1LimiterdBu f 34.771", "Output2LimiterdBu f 34.771",
                           "Output1LimiterdBu f 39.031", "Output2LimiterdBu f 39.031"}
            << QStringList{"limiter2WattSpinBox=1200"};
    }

    void edits()
    {
        QFETCH(bool, linked);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, shown);
        if (linked) {
            // The recorder's flag and the controller's link state are both set, so that every
            // party sees the same link state.
            m_sent->outputLinked = true;
            m_controller->onOutputLinkChanged(true);
        }
        // Clearing again leaves only the traffic caused by the edits below.
        m_sent->clear();
        applyEdits(root(), edits);
        QCOMPARE(m_sent->lines(), sent);
        // Equality means every listed widget shows exactly the listed value.
        QCOMPARE(widgetStates(root(), shown), shown);
    }

    void incomingValues_data()
    {
        QTest::addColumn<bool>("linked");
        // The operation number picks the listener slot in the switch below; the rows use slots 2,
        // 3, 6 and 7.
        QTest::addColumn<int>("operation"); // listener slot 2 ... 7
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("load") << false << 2 << 8.0
                              << QStringList{"limiter1OhmSpinBox=8.00", "limiter1OhmSpinBox_2=8.00",
                                             "limiter1WattSpinBox=600", "limiter2WattSpinBox=1200"};
        // A device value of 39.04 dBu is clamped to the 39.03 ceiling, shown as 98 Vpk.
        QTest::newRow("threshold above the maximum is clamped")
            << false << 3 << 39.04 << QStringList{"limiter1dBuSpinBox=39.03", "limiter1VpkSpinBox_2=98"};
        // 30 dBu is about 24.5 V RMS, or about 34.6 Vpk, so the slider shows 35.
        QTest::newRow("threshold") << false << 3 << 30.0
                                   << QStringList{"limiter1dBuSpinBox=30.00", "limiter1VpkSlider=35"};
        QTest::newRow("release") << false << 7 << 30.0
                                 << QStringList{"limiter2ReleaseSpinBox=30", "limiter2ReleaseSpinBox_2=30"};
        QTest::newRow("output 2 threshold")
            << false << 6 << 20.0 << QStringList{"limiter2dBuSpinBox_2=20.00", "limiter1dBuSpinBox=39.03"};
        // An incoming value for output 1 is not copied to output 2, even when the outputs are
        // linked.
        QTest::newRow("linked: output 1 only")
            << true << 3 << 30.0 << QStringList{"limiter1dBuSpinBox=30.00", "limiter2dBuSpinBox=39.03"};
        // A load of zero leaves the 4.00 ohm default and the 1200 W it gives in place.
        QTest::newRow("a load of zero is ignored")
            << false << 2 << 0.0 << QStringList{"limiter1OhmSpinBox=4.00", "limiter1WattSpinBox=1200"};
    }

    void incomingValues()
    {
        QFETCH(bool, linked);
        QFETCH(int, operation);
        QFETCH(double, value);
        QFETCH(QStringList, shown);
        if (linked) {
            m_sent->outputLinked = true;
            m_controller->onOutputLinkChanged(true);
        }
        // The controller is called through its listener interface, as a device update would reach
        // it.
        ILimiterDataListener* listener = m_controller.get();
        switch (operation) {
        case 2:
            listener->onOutput1LimiterOhmChanged(value);
            break;
        case 3:
            listener->onOutput1LimiterDBuChanged(value);
            break;
        case 4:
            listener->onOutput1LimiterReleaseTimeChanged(int(value));
            break;
        case 5:
            listener->onOutput2LimiterOhmChanged(value);
            break;
        case 6:
            listener->onOutput2LimiterDBuChanged(value);
            break;
        case 7:
            listener->onOutput2LimiterReleaseTimeChanged(int(value));
            break;
        }
        QCOMPARE(widgetStates(root(), shown), shown);
        // Values that come from the device must never be sent back to it.
        QVERIFY(m_sent->sent.isEmpty());
    }

    void linkCopiesWithoutSending()
    {
        // Output 1 gets values that differ from output 2's, so the copy made by linking can be
        // seen.
        m_controller->onOutput1LimiterOhmChanged(8.0);
        m_controller->onOutput1LimiterDBuChanged(30.0);
        m_controller->onOutput1LimiterReleaseTimeChanged(90);
        // Linking copies output 1's load, threshold and release time into output 2's widgets and
        // calculator, then disables output 2's widgets.
        m_controller->onOutputLinkChanged(true);
        verifyOutput2Enabled(false);
        const QStringList shown{"limiter2OhmSpinBox=8.00", "limiter2dBuSpinBox_2=30.00",
                                "limiter2ReleaseSpinBox=90", "limiter2ReleaseSpinBox_2=90"};
        QCOMPARE(widgetStates(root(), shown), shown);
        QCOMPARE(m_output2->ohm(), 8.0);
        // The copied load also gives output 2 the same power ceiling as output 1.
        QCOMPARE(m_output2->maxWatt(), m_output1->maxWatt());
        // Unlinking enables output 2's widgets again but keeps the values that were copied.
        m_controller->onOutputLinkChanged(false);
        verifyOutput2Enabled(true);
        QCOMPARE(widgetStates(root(), shown), shown);
        QVERIFY(m_sent->sent.isEmpty());
    }

    void updateUiFollowsTheLinks()
    {
        m_sent->outputLinked = true;
        // The test expects updateUi to set the enabled state of output 2's widgets from the link
        // state the recorder reports.
        m_controller->updateUi();
        verifyOutput2Enabled(false);
        m_sent->outputLinked = false;
        m_controller->updateUi();
        verifyOutput2Enabled(true);
        QVERIFY(m_sent->sent.isEmpty());
    }

    // Each row shows units of the given device types in turn, then the user asks for
    // 39.5 dBu: the limits are always those of the last model.
    void modelDefaults_data()
    {
        QTest::addColumn<QList<int>>("deviceTypes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("sentAfterEdit");

        const QStringList two{"limiter1dBuSpinBox=39.03", "limiter2dBuSpinBox_2=39.03",
                              "limiter1WattSpinBox=1200", "limiter2VpkSlider=98"};
        const QStringList one{"limiter1dBuSpinBox=36.02", "limiter2dBuSpinBox_2=36.02",
                              "limiter1WattSpinBox=600", "limiter2VpkSlider=69"};
        // ZOR-TWO limits are 39.03 dBu, 1200 W and 98 Vpk; ZOR-ONE limits are 36.02 dBu, 600 W and
        // 69 Vpk.
        QTest::newRow("ZOR-TWO") << QList<int>{2} << two << "Output1LimiterdBu f 39.031";
        QTest::newRow("ZOR-ONE") << QList<int>{1} << one << "Output1LimiterdBu f 36.021";
        QTest::newRow("ZOR-ONE after ZOR-TWO") << QList<int>{2, 1} << one << "Output1LimiterdBu f 36.021";
        QTest::newRow("ZOR-TWO after ZOR-ONE") << QList<int>{1, 2} << two << "Output1LimiterdBu f 39.031";
        // After ZOR-ONE, type 7 brings back the ZOR-TWO limits instead of keeping the previous
        // ones.
        QTest::newRow("unknown type takes the larger model")
            << QList<int>{1, 7} << two << "Output1LimiterdBu f 39.031";
    }

    void modelDefaults()
    {
        QFETCH(QList<int>, deviceTypes);
        QFETCH(QStringList, shown);
        QFETCH(QString, sentAfterEdit);
        for (int type : deviceTypes)
            m_controller->setModelDefaults(type);
        QCOMPARE(widgetStates(root(), shown), shown);
        QVERIFY(m_sent->sent.isEmpty());
        m_form->ui.limiter1dBuSpinBox->setMaximum(50.0); // as if the form let 39.5 through
        // The sent line shows the controller clamping 39.5 to the current model's ceiling by
        // itself, with no help from the widget.
        m_form->ui.limiter1dBuSpinBox->setValue(39.5);
        QCOMPARE(m_sent->lines(), QStringList{sentAfterEdit});
    }
};

ZOR_TEST_MAIN(TestLimiterUiController)
#include "tst_limiteruicontroller.moc"
