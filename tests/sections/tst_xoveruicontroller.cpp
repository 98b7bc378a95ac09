/*
 * Checks XOverUiController, which ties the crossover widgets of the mixer form to an XOverData
 * record. Every test builds a fresh form, record, sent-value recorder and controller, lets
 * updateUi paint the initial state, then clears the recorder. Edits applied to widgets must
 * produce the expected outgoing lines and widget states. Values arriving through the controller's
 * setters with send false must update widgets without sending anything. With the outputs linked,
 * output 1 drives output 2: edits are repeated for filter index + 2, and the link itself copies
 * output 1 into the record and the store without sending.
 */
#include "../forms/MixerFormFixture.h"
#include "FormProbe.h"
#include "SentValueRecorder.h"
#include "TestMain.h"
#include "sections/IXOverSumListener.h"
#include "sections/XOverUiController.h"
#include "sections/data/XOverData.h"
#include "ui_MixerWindow.h"

#include <QLocale>

using zortest::applyEdits;
using zortest::widgetStates;

namespace {

// Only counts sum notifications, which is enough to see the controller passes its listener on.
class CountingSumListener : public IXOverSumListener
{
public:
    int output1 = 0;
    int output2 = 0;
    void onOutput1XOverSumChanged(const QVector<double>&) override { ++output1; }
    void onOutput2XOverSumChanged(const QVector<double>&) override { ++output2; }
};

// Every output 2 editor, which linking must disable and unlinking enable again.
const char* const kOutput2Widgets[] = {"highPassOutput2TypeComboBox",    "highPassOutput2SpinBox",
                                       "highPassOutput2FrequencySlider", "lowPassOutput2TypeComboBox",
                                       "lowPassOutput2SpinBox",          "lowPassOutput2FrequencySlider"};

} // namespace

class TestXOverUiController : public QObject
{
    Q_OBJECT

    std::unique_ptr<zortest::MixerForm> m_form;
    std::unique_ptr<XOverData> m_data;
    std::unique_ptr<zortest::SentValueRecorder> m_sent;
    CountingSumListener m_sums;
    std::unique_ptr<XOverUiController> m_controller;

    QWidget* root() const { return m_form->window.get(); }

    void verifyOutput2Enabled(bool enabled)
    {
        for (const char* name : kOutput2Widgets) {
            auto* widget = root()->findChild<QWidget*>(QLatin1String(name));
            // Fails with the widget's name when it is missing or its enabled state differs.
            QVERIFY2(widget && widget->isEnabled() == enabled, name);
        }
    }

private slots:
    // The C locale keeps numbers free of group separators, so a spin box shows "20000 Hz" exactly
    // as the tables expect.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        m_form = std::make_unique<zortest::MixerForm>();
        m_data = std::make_unique<XOverData>();
        m_sent = std::make_unique<zortest::SentValueRecorder>();
        m_controller = std::make_unique<XOverUiController>(&m_form->ui, m_data.get());
        m_sums = CountingSumListener();
        m_controller->setSumListener(&m_sums);
        // The initial refresh's sends are discarded so each test records only its own traffic.
        m_controller->updateUi();
        m_sent->clear();
    }

    void cleanup()
    {
        // The controller goes before the form whose ui it was given.
        m_controller.reset();
        m_sent.reset();
        m_form.reset();
    }

    void resetRecordShowsEveryFilterOff()
    {
        // Off filters read OFF; the slider values in these tables fit 100000 × log10(hz)
        // truncated, so 19 Hz is 127875 and 20001 Hz is 430105.
        const QStringList shown{"highPassOutput1SpinBox=OFF",
                                "lowPassOutput1SpinBox=OFF",
                                "highPassOutput2SpinBox=OFF",
                                "lowPassOutput2SpinBox=OFF",
                                "highPassOutput1TypeComboBox=0",
                                "lowPassOutput2TypeComboBox=0",
                                "highPassOutput1FrequencySlider=127875",
                                "lowPassOutput1FrequencySlider=430105"};
        QCOMPARE(widgetStates(root(), shown), shown);
        QCOMPARE(m_form->ui.highPassOutput1TypeComboBox->currentText(), QStringLiteral("But 6dB"));
        // updateUi alone reports both sums, and a reset record has no active filter.
        for (int i = 0; i < XOverData::kFilterCount; ++i)
            QVERIFY(!m_data->isSumEnable(i));
        QVERIFY(m_sums.output1 > 0 && m_sums.output2 > 0);
    }

    void edits_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("shown");

        // A frequency edit sends the frequency and then the flag it implies: 20000 Hz is active (u
        // 1), 20001 Hz is off (u 0) and the spin box returns to OFF.
        QTest::newRow("low-pass on and off")
            << false << QStringList{"lowPassOutput1SpinBox=20000", "lowPassOutput1SpinBox=20001"}
            << QStringList{"XOverEdit1frequency i 20000", "XOverEdit1isSumEnable u 1",
                           "XOverEdit1frequency i 20001", "XOverEdit1isSumEnable u 0"}
            << QStringList{"lowPassOutput1SpinBox=OFF", "lowPassOutput1FrequencySlider=430105"};
        // 20000 Hz gives slider 430102, three steps below the off position.
        QTest::newRow("low-pass shows hertz")
            << false << QStringList{"lowPassOutput1SpinBox=20000"}
            << QStringList{"XOverEdit1frequency i 20000", "XOverEdit1isSumEnable u 1"}
            << QStringList{"lowPassOutput1SpinBox=20000 Hz", "lowPassOutput1FrequencySlider=430102"};
        QTest::newRow("high-pass on and off")
            << false << QStringList{"highPassOutput1SpinBox=20", "highPassOutput1SpinBox=19"}
            << QStringList{"XOverEdit0frequency i 20", "XOverEdit0isSumEnable u 1",
                           "XOverEdit0frequency i 19", "XOverEdit0isSumEnable u 0"}
            << QStringList{"highPassOutput1SpinBox=OFF"};
        // Slider moves send the matching frequency: 130103 gives 20 Hz, 300000 gives 1000 Hz, and
        // 430105 gives 20001 Hz, which is off.
        QTest::newRow("sliders") << false
                                 << QStringList{"highPassOutput2FrequencySlider=130103",
                                                "lowPassOutput2FrequencySlider=300000",
                                                "lowPassOutput2FrequencySlider=430105"}
                                 << QStringList{"XOverEdit2frequency i 20",    "XOverEdit2isSumEnable u 1",
                                                "XOverEdit3frequency i 1000",  "XOverEdit3isSumEnable u 1",
                                                "XOverEdit3frequency i 20001", "XOverEdit3isSumEnable u 0"}
                                 << QStringList{"highPassOutput2SpinBox=20 Hz", "lowPassOutput2SpinBox=OFF"};
        // Unlinked, an output 2 type change sends only its own record and leaves output 1 at type
        // 0.
        QTest::newRow("type") << false << QStringList{"highPassOutput2TypeComboBox=4"}
                              << QStringList{"XOverEdit2filterType i 4"}
                              << QStringList{"highPassOutput1TypeComboBox=0"};
        // Linked, each output 1 edit is sent again for filter index + 2, and output 2's widgets
        // show the copy.
        QTest::newRow("linked type") << true << QStringList{"lowPassOutput1TypeComboBox=9"}
                                     << QStringList{"XOverEdit1filterType i 9", "XOverEdit3filterType i 9"}
                                     << QStringList{"lowPassOutput2TypeComboBox=9"};
        QTest::newRow("linked frequency")
            << true << QStringList{"highPassOutput1SpinBox=100"}
            << QStringList{"XOverEdit0frequency i 100", "XOverEdit0isSumEnable u 1",
                           "XOverEdit2frequency i 100", "XOverEdit2isSumEnable u 1"}
            << QStringList{"highPassOutput2SpinBox=100 Hz", "highPassOutput2FrequencySlider=200000"};
    }

    void edits()
    {
        QFETCH(bool, linked);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, shown);
        m_sent->outputLinked = linked;
        m_controller->onOutputLinkChanged(linked);
        // Clearing after the link change keeps any sends caused by linking out of the comparison.
        m_sent->clear();
        applyEdits(root(), edits);
        QCOMPARE(m_sent->lines(), sent);
        QCOMPARE(widgetStates(root(), shown), shown);
    }

    void incomingValues_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("operation"); // type, frequency or sum
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("shown");

        // Incoming values carry send false and must only repaint widgets.
        QTest::newRow("frequency") << false << "frequency" << 1 << 20000
                                   << QStringList{"lowPassOutput1SpinBox=20000 Hz",
                                                  "lowPassOutput1FrequencySlider=430102"};
        QTest::newRow("type") << false << "type" << 0 << 3 << QStringList{"highPassOutput1TypeComboBox=3"};
        // Linked, an incoming output 1 value is not copied to output 2, which stays OFF.
        QTest::newRow("linked: not mirrored")
            << true << "frequency" << 0 << 500
            << QStringList{"highPassOutput1SpinBox=500 Hz", "highPassOutput2SpinBox=OFF"};
        // An incoming active flag changes no widget; the low-pass still shows its off state.
        QTest::newRow("active flag leaves the widgets")
            << false << "sum" << 1 << 1
            << QStringList{"lowPassOutput1SpinBox=OFF", "lowPassOutput1FrequencySlider=430105"};
        // Frequency 0 puts the high-pass slider at the same position as 19 Hz on a reset record.
        QTest::newRow("frequency of zero")
            << false << "frequency" << 2 << 0 << QStringList{"highPassOutput2FrequencySlider=127875"};
    }

    void incomingValues()
    {
        QFETCH(bool, linked);
        QFETCH(QString, operation);
        QFETCH(int, filter);
        QFETCH(int, value);
        QFETCH(QStringList, shown);
        m_sent->outputLinked = linked;
        m_controller->onOutputLinkChanged(linked);
        if (operation == QLatin1String("type"))
            m_controller->setFilterType(filter, value, false);
        else if (operation == QLatin1String("frequency"))
            m_controller->setFrequency(filter, value, false);
        else
            m_controller->setIsSumEnable(filter, value != 0, false);
        QCOMPARE(widgetStates(root(), shown), shown);
        // No row may send anything because every setter call passes send false.
        QVERIFY(m_sent->sent.isEmpty());
    }

    // The flag alone changes; at a filter's off frequency the plot keeps it off.
    void sumEnableSendsOnlyTheFlag()
    {
        // Filter 3 becomes active at 5000 Hz without sending, which sets up the state for the flag
        // calls below.
        m_controller->setFrequency(3, 5000, false);
        m_controller->setIsSumEnable(3, false, true);
        m_controller->setIsSumEnable(1, true, true);
        // Both sends carry 0: filter 3 because it was switched off, filter 1 because it sits at
        // its 20001 Hz off end where the flag is kept off; the frequency stays 5000.
        QCOMPARE(m_sent->lines(), (QStringList{"XOverEdit3isSumEnable u 0", "XOverEdit1isSumEnable u 0"}));
        QCOMPARE(m_data->frequency(3), 5000);
        const QStringList shown{"lowPassOutput2SpinBox=5000 Hz", "lowPassOutput1SpinBox=OFF"};
        QCOMPARE(widgetStates(root(), shown), shown);
    }

    void linkCopiesIntoTheStoreWithoutSending()
    {
        // Output 1 is set up without sending, so any later send could only come from linking.
        m_controller->setFilterType(0, 5, false);
        m_controller->setFrequency(0, 120, false);
        m_controller->setFrequency(1, 3000, false);
        m_sent->outputLinked = true;
        m_controller->onOutputLinkChanged(true);
        verifyOutput2Enabled(false);
        // Linking copied type and frequencies into filters 2 and 3 of the record and into the
        // store, with filter 3's flag 1 because 3000 Hz is active.
        QCOMPARE(m_data->filterType(2), 5);
        QCOMPARE(m_data->frequency(2), 120);
        QCOMPARE(m_data->frequency(3), 3000);
        SubjectStore* store = m_sent->store();
        QCOMPARE(store->intValue(QStringLiteral("XOverEdit2filterType")), 5);
        QCOMPARE(store->intValue(QStringLiteral("XOverEdit2frequency")), 120);
        QCOMPARE(store->intValue(QStringLiteral("XOverEdit3frequency")), 3000);
        QCOMPARE(store->uIntValue(QStringLiteral("XOverEdit3isSumEnable")), 1u);
        const QStringList shown{"highPassOutput2TypeComboBox=5", "highPassOutput2SpinBox=120 Hz",
                                "lowPassOutput2SpinBox=3000 Hz"};
        QCOMPARE(widgetStates(root(), shown), shown);

        // A later refresh copies again while the link stays on.
        m_data->setFrequency(3, 800);
        m_controller->updateUi();
        QCOMPARE(m_data->frequency(3), 3000);
        m_sent->outputLinked = false;
        m_controller->onOutputLinkChanged(false);
        verifyOutput2Enabled(true);
        // Nothing was sent across linking, refreshing and unlinking, since the recorder was last
        // cleared in init.
        QVERIFY(m_sent->sent.isEmpty());
    }
};

ZOR_TEST_MAIN(TestXOverUiController)
#include "tst_xoveruicontroller.moc"
