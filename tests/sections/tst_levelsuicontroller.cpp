/*
 * Tests the levels page, two inputs and two outputs, through the real mixer record and its
 * MixerDataController routing, which each page installs as the program's link and mute controller
 * for its lifetime. A user edit is checked for the ordered keys it sends, for the text and answer
 * of any link confirmation, and for the widgets afterwards. Values from the unit enter through
 * routing.handleValueChanged as raw payloads and must neither send nor ask anything. Linking
 * copies channel 1 into channel 2 and disables channel 2's controls, while mutes and the input
 * name stay per channel.
 */
#include "ModalDialogDriver.h"
#include "RecordingMixerListeners.h"
#include "SentValueRecorder.h"
#include "TestMain.h"
#include "WidgetChecks.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"
#include "sections/LevelsUiController.h"
#include "sections/LinkAlertDialog.h"
#include "store/ImageResources.h"
#include "store/MixerGlobals.h"

#include "ui_MixerWindow.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSlider>
#include <functional>
#include <memory>

using zortest::SentValueRecorder;

namespace {

// The form, the mixer record with its routing (which owns the link and mute flags and
// is installed as the program's link and mute controller), a recording top panel and
// the controller under test. Channel 1 starts at -6 dB (input) and -3 dB with phase
// inverted (output); channel 2 at 0 dB.
struct LevelsPage
{
    // The top panel records its calls under the name "topPanel". Steps run in order: reset the
    // record, build the controller, attach it and the top panel to the routing, install the
    // routing globally, refresh, and only then set channel 1. Those values go through listener
    // callbacks, so they send nothing, which userEdits asserts before acting.
    LevelsPage()
        : topPanel(&topPanelCalls, QStringLiteral("topPanel"))
    {
        initImageResources();
        ui.setupUi(&window);
        mixerData.levelsData.reset();
        controller =
            std::make_unique<LevelsUiController>(&ui, &mixerData.levelsData, [this](int output, bool muted) {
                groupMutes << QStringLiteral("%1:%2").arg(output).arg(muted ? "true" : "false");
            });
        routing.setLevelsDataListener(controller.get());
        routing.setOutputMuteDataListener(&topPanel);
        // These globals point into this page; the destructor clears them so a later test cannot
        // reach a routing that no longer exists.
        linkController = &routing;
        outputMuteController = &routing;
        controller->updateUi();
        controller->onInput1LevelControlChanged(-6.0);
        controller->onOutput1LevelControlChanged(-3.0);
        controller->onOutput1PhaseToggleChanged(true);
    }
    ~LevelsPage()
    {
        linkController = nullptr;
        outputMuteController = nullptr;
    }
    template <typename T>
    T* widget(const QString& name) const
    {
        return window.findChild<T*>(name);
    }
    QStringList shown(const QStringList& checks) const { return zortest::shownProperties(&window, checks); }

    // A value as the unit reports it, through the routing.
    void fromUnit(const QString& key, const QVariant& value)
    {
        if (value.type() == QVariant::String) {
            const QByteArray bytes = value.toString().toUtf8();
            routing.handleValueChanged(key, 5, bytes.constData(), bytes.size());
        } else if (value.type() == QVariant::Double) {
            const float number = value.toFloat();
            routing.handleValueChanged(key, 3, &number, sizeof number);
        } else {
            const quint32 number = value.toUInt();
            routing.handleValueChanged(key, 2, &number, sizeof number);
        }
    }

    QMainWindow window;
    Ui_MixerWindow ui;
    MixerData mixerData;
    // Declared after mixerData, so the record exists when the routing is built with its address.
    MixerDataController routing{&mixerData};
    QStringList topPanelCalls;
    zortest::RecordingTopPanel topPanel;
    QStringList groupMutes;
    std::unique_ptr<LevelsUiController> controller;
};

using PageAction = std::function<void(LevelsPage&)>;

// The same actions as on the input page, bound to this page type.
PageAction moveSlider(const QString& name, int position)
{
    return [=](LevelsPage& page) { page.widget<QSlider>(name)->setValue(position); };
}

PageAction enterLevel(const QString& name, const QString& typed)
{
    return [=](LevelsPage& page) {
        auto* box = page.widget<QDoubleSpinBox>(name);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

PageAction click(const QString& name)
{
    return [=](LevelsPage& page) { page.widget<QAbstractButton>(name)->click(); };
}

PageAction typeName(const QString& name, const QString& typed)
{
    return [=](LevelsPage& page) {
        auto* edit = page.widget<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

} // namespace

Q_DECLARE_METATYPE(PageAction)

class TestLevelsUiController : public QObject
{
    Q_OBJECT
private slots:
    // A user edit: the keys sent in order, the confirmation's answer when one is asked,
    // the widgets afterwards, and what reached the group and the top panel.
    void userEdits_data()
    {
        // Links are set through the routing before the action; no dialog is asked and, as asserted
        // below, nothing is sent.
        QTest::addColumn<QString>("linked"); // "", "inputs", "outputs"
        QTest::addColumn<PageAction>("action");
        // A non-empty answer means a dialog must appear and is closed with it; empty means none
        // may appear.
        QTest::addColumn<QString>("answer"); // closing action of the link dialog; "" when none may show
        QTest::addColumn<QStringList>("sends");
        QTest::addColumn<QStringList>("checks");

        QTest::newRow("input 1 level alone")
            << "" << moveSlider("input1LevelSlider", -1234) << ""
            << QStringList{"Input1LevelControl f -12.340"}
            << QStringList{"input1LevelSpinBox.value=-12.34", "input2LevelSlider.value=0"};
        // With inputs linked one slider move sends both inputs, copies 8.5 dB to input 2 and keeps
        // input 2's slider disabled.
        QTest::newRow("linked input 1 level drives input 2")
            << "inputs" << moveSlider("input1LevelSlider", 850) << ""
            << QStringList{"Input1LevelControl f 8.500", "Input2LevelControl f 8.500"}
            << QStringList{"input2LevelSlider.value=850", "input2LevelSpinBox.value=8.5",
                           "input2LevelSlider.enabled=false"};
        QTest::newRow("linked output 1 typed level drives output 2")
            << "outputs" << enterLevel("output1LevelSpinBox", "-7.5") << ""
            << QStringList{"Output1LevelControl f -7.500", "Output2LevelControl f -7.500"}
            << QStringList{"output1LevelSlider.value=-750", "output2LevelSlider.value=-750"};
        // Output levels stay independent under an input link: output 2 remains at 0.
        QTest::newRow("input link does not carry output levels")
            << "inputs" << moveSlider("output1LevelSlider", -100) << ""
            << QStringList{"Output1LevelControl f -1.000"} << QStringList{"output2LevelSlider.value=0"};
        QTest::newRow("input 2 level sends its own key only")
            << "" << moveSlider("input2LevelSlider", -4800) << ""
            << QStringList{"Input2LevelControl f -48.000"} << QStringList{"input2LevelSpinBox.text=MUTE"};
        QTest::newRow("output 2 level")
            << "" << enterLevel("output2LevelSpinBox", "12") << ""
            << QStringList{"Output2LevelControl f 12.000"} << QStringList{"output2LevelSlider.value=1200"};
        QTest::newRow("input mute does not follow the link")
            << "inputs" << click("input1MuteButton") << "" << QStringList{"Input1Mute u 1"}
            << QStringList{"input1MuteButton.checked=true", "input2MuteButton.checked=false"};
        QTest::newRow("input name does not follow the link, no validator")
            << "inputs" << typeName("input1NameLineEdit", "Ab~c=d") << ""
            << QStringList{"Input1Name s Ab~c=d"} << QStringList{"input2NameLineEdit.text=Default"};
        // "Sixteen chars ok" has 16 characters; the send keeps the first 15, "Sixteen chars o".
        QTest::newRow("name cut at 15 characters")
            << "" << typeName("output2NameLineEdit", "Sixteen chars ok") << ""
            << QStringList{"Output2Name s Sixteen chars o"} << QStringList{};
        QTest::newRow("output 1 mute")
            << "" << click("output1MuteButton") << "" << QStringList{"Output1Mute u 1"}
            << QStringList{"output1MuteButton.checked=true"};
        QTest::newRow("output 2 mute, outputs linked")
            << "outputs" << click("output2MuteButton") << "" << QStringList{"Output2Mute u 1"}
            << QStringList{"output2MuteButton.checked=true", "output1MuteButton.checked=false"};
        // Output 1 starts phase inverted from the page setup, so one click sends 0.
        QTest::newRow("output 1 phase alone")
            << "" << click("output1PhaseToggleButton") << "" << QStringList{"Output1PhaseToggle u 0"}
            << QStringList{"output1PhaseToggleButton.checked=false",
                           "output2PhaseToggleButton.checked=false"};
        QTest::newRow("linked output 1 phase drives output 2")
            << "outputs" << click("output1PhaseToggleButton") << ""
            << QStringList{"Output1PhaseToggle u 0", "Output2PhaseToggle u 0"}
            << QStringList{"output2PhaseToggleButton.checked=false",
                           "output2PhaseToggleButton.enabled=false"};
        // Output 2 starts not inverted, so its click sends 1, while output 1 keeps its inversion.
        QTest::newRow("output 2 phase")
            << "" << click("output2PhaseToggleButton") << "" << QStringList{"Output2PhaseToggle u 1"}
            << QStringList{"output1PhaseToggleButton.checked=true"};
        // Once confirmed, input 2 takes input 1's -6 dB, shown as slider -600, and its level
        // controls are disabled; output controls are untouched.
        QTest::newRow("input link confirmed")
            << "" << click("inputLinkButton") << "Ok" << QStringList{"InputLink u 1"}
            << QStringList{"inputLinkButton.checked=true",     "input2LevelSlider.value=-600",
                           "input2LevelSpinBox.value=-6",      "input2LevelSlider.enabled=false",
                           "input2LevelSpinBox.enabled=false", "output2LevelSlider.enabled=true"};
        // Each refusing way to close the dialog leaves the link off and sends nothing.
        for (const char* answer : {"Cancel", "Escape", "Close"})
            QTest::newRow(qPrintable(QStringLiteral("input link refused: %1").arg(answer)))
                << "" << click("inputLinkButton") << answer << QStringList{}
                << QStringList{"inputLinkButton.checked=false", "input2LevelSlider.value=0",
                               "input2LevelSlider.enabled=true"};
        QTest::newRow("output link confirmed")
            << "" << click("outputLinkButton") << "Ok" << QStringList{"OutputLink u 1"}
            << QStringList{"outputLinkButton.checked=true",         "output2LevelSlider.value=-300",
                           "output2PhaseToggleButton.checked=true", "output2PhaseToggleButton.enabled=false",
                           "output2FilterWidget.enabled=false",     "input2LevelSlider.enabled=true"};
        QTest::newRow("output link refused")
            << "" << click("outputLinkButton") << "Cancel" << QStringList{}
            << QStringList{"outputLinkButton.checked=false", "output2PhaseToggleButton.checked=false",
                           "output2FilterWidget.enabled=true"};
        // Turning a link off asks nothing, and input 2 keeps the -6 dB copied while linked.
        QTest::newRow("input link off: no question, input 2 keeps the copy")
            << "inputs" << click("inputLinkButton") << "" << QStringList{"InputLink u 0"}
            << QStringList{"inputLinkButton.checked=false", "input2LevelSlider.enabled=true",
                           "input2LevelSlider.value=-600"};
        // After unlinking, output 2 keeps the phase inversion copied from output 1, and its
        // controls are enabled again.
        QTest::newRow("output link off")
            << "outputs" << click("outputLinkButton") << "" << QStringList{"OutputLink u 0"}
            << QStringList{"outputLinkButton.checked=false", "output2FilterWidget.enabled=true",
                           "output2PhaseToggleButton.enabled=true", "output2PhaseToggleButton.checked=true"};
    }
    void userEdits()
    {
        QFETCH(QString, linked);
        QFETCH(PageAction, action);
        QFETCH(QString, answer);
        QFETCH(QStringList, sends);
        QFETCH(QStringList, checks);

        SentValueRecorder path;
        LevelsPage page;
        if (linked == QLatin1String("inputs"))
            page.routing.setInputLinked(true);
        if (linked == QLatin1String("outputs"))
            page.routing.setOutputLinked(true);
        QVERIFY(path.sent.isEmpty());

        QString asked;
        QPointer<QObject> watcher;
        // The watcher is set only when a dialog is expected; it saves the question and closes the
        // dialog with the row's answer.
        if (!answer.isEmpty()) {
            watcher = zortest::whenModalShown(QStringLiteral("LinkAlertDialog"), [&](QDialog& dialog) {
                asked = dialog.findChild<QLabel*>(QStringLiteral("linkContent"))->text();
                zortest::closingAction(answer)(dialog);
            });
        }
        action(page);
        // Removing the watcher stops it answering later dialogs; if it has already gone, the
        // QPointer is null and delete does nothing.
        delete watcher;
        QCOMPARE(path.lines(), sends);
        QCOMPARE(page.shown(checks), checks);
        // A question was asked exactly when the row supplied an answer.
        QCOMPARE(asked.isEmpty(), answer.isEmpty());
        // The question names the channels about to be linked.
        if (!answer.isEmpty())
            QCOMPARE(asked.contains(QLatin1String("Output1 to channel Output2")),
                     QByteArray(QTest::currentDataTag()).startsWith("output"));
    }

    // An output mute click goes through the mute controller (both views follow), sends
    // one key and marks the group.
    void outputMuteReachesGroupAndTopPanel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<QStringList>("topPanel");

        QTest::newRow("output 1") << "output1MuteButton" << QStringList{"1:true"}
                                  << QStringList{"topPanel.onOutput1MuteChanged(true)"};
        QTest::newRow("output 2") << "output2MuteButton" << QStringList{"2:true"}
                                  << QStringList{"topPanel.onOutput2MuteChanged(true)"};
    }
    void outputMuteReachesGroupAndTopPanel()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, group);
        QFETCH(QStringList, topPanel);

        SentValueRecorder path;
        LevelsPage page;
        // The first click mutes: the routing sets the record's flag and calls both the group
        // callback and the top panel.
        page.widget<QAbstractButton>(button)->click();
        QCOMPARE(page.groupMutes, group);
        QCOMPARE(page.topPanelCalls, topPanel);
        QCOMPARE(page.mixerData.output1Mute, button == QLatin1String("output1MuteButton"));
        QCOMPARE(page.mixerData.output2Mute, button == QLatin1String("output2MuteButton"));
        // The second click unmutes, so the last group entry flips to false, for example "1:false",
        // and exactly two keys have been sent.
        page.widget<QAbstractButton>(button)->click();
        QCOMPARE(page.groupMutes.last(),
                 group.first().replace(QLatin1String("true"), QLatin1String("false")));
        QCOMPARE(path.sent.size(), 2);
        QVERIFY(path.lines().last().endsWith(QLatin1String("Mute u 0")));
    }

    // Values from the unit, through the routing: widgets follow, nothing is sent and
    // no question is asked.
    void incomingValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("checks");

        // -60 dB is below the -48 dB floor, so the slider clamps to -4800 and the spin box shows
        // MUTE.
        QTest::newRow("level below the controls")
            << "Input1LevelControl" << QVariant(-60.0)
            << QStringList{"input1LevelSlider.value=-4800", "input1LevelSpinBox.text=MUTE"};
        QTest::newRow("level truncates toward zero")
            << "Output2LevelControl" << QVariant(-12.349)
            << QStringList{"output2LevelSlider.value=-1234", "output2LevelSpinBox.value=-12.35"};
        QTest::newRow("input mute") << "Input2Mute" << QVariant(1u)
                                    << QStringList{"input2MuteButton.checked=true"};
        QTest::newRow("output mute") << "Output1Mute" << QVariant(1u)
                                     << QStringList{"output1MuteButton.checked=true"};
        QTest::newRow("name") << "Output1Name" << QVariant("Amp A")
                              << QStringList{"output1NameLineEdit.text=Amp A"};
        QTest::newRow("phase") << "Output2PhaseToggle" << QVariant(1u)
                               << QStringList{"output2PhaseToggleButton.checked=true"};
        // A link from the unit copies input 1's -6 dB into input 2 locally, without the dialog.
        QTest::newRow("input link copies input 1 locally")
            << "InputLink" << QVariant(1u)
            << QStringList{"inputLinkButton.checked=true", "input2LevelSlider.value=-600",
                           "input2LevelSpinBox.enabled=false"};
        QTest::newRow("output link copies output 1 locally")
            << "OutputLink" << QVariant(1u)
            << QStringList{"outputLinkButton.checked=true", "output2LevelSpinBox.value=-3",
                           "output2PhaseToggleButton.checked=true", "output2FilterWidget.enabled=false"};
    }
    void incomingValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QStringList, checks);

        SentValueRecorder path;
        LevelsPage page;
        // A link dialog must not appear; should one, it is cancelled and fails the test.
        bool asked = false;
        // Any dialog is rejected at once so the test cannot block, and the flag makes the test
        // fail.
        QPointer<QObject> watcher =
            zortest::whenModalShown(QStringLiteral("LinkAlertDialog"), [&](QDialog& dialog) {
                asked = true;
                dialog.reject();
            });
        page.fromUnit(key, value);
        delete watcher;
        QVERIFY(!asked);
        QCOMPARE(page.shown(checks), checks);
        QVERIFY2(path.sent.isEmpty(), qPrintable(path.lines().join(", ")));
    }

    // A level from the unit stays in the record as it came.
    void incomingLevelKeptUnclamped()
    {
        SentValueRecorder path;
        LevelsPage page;
        // The double -60.0 travels as a float and is stored unclamped.
        page.fromUnit(QStringLiteral("Input2LevelControl"), -60.0);
        QCOMPARE(page.mixerData.levelsData.input2LevelControl, -60.0);
    }

    // A full refresh with the outputs linked copies output 1 into output 2's record.
    void updateUiReappliesLinks()
    {
        SentValueRecorder path;
        LevelsPage page;
        // Set straight in the record, without any notification; updateUi must apply the link
        // itself and copy output 1's -3 dB and phase inversion into output 2's record.
        page.mixerData.outputLink = true;
        page.mixerData.output2Mute = true;
        page.controller->updateUi();
        QCOMPARE(page.mixerData.levelsData.output2LevelControl, -3.0);
        QCOMPARE(page.mixerData.levelsData.output2PhaseToggle, true);
        const QStringList checks{"outputLinkButton.checked=true", "output2LevelSlider.enabled=false",
                                 "output2MuteButton.checked=true", "output1NameLineEdit.text=Default"};
        QCOMPARE(page.shown(checks), checks);
        QVERIFY(path.sent.isEmpty());
    }

    // After a linked change of input 1 and an unlink, input 2 works on its own again.
    void linkedThenUnlinkedSequence()
    {
        SentValueRecorder path;
        LevelsPage page;
        // This watcher is never removed and answers Ok to every link dialog here; only the link-on
        // click asks.
        zortest::whenModalShown(QStringLiteral("LinkAlertDialog"),
                                zortest::closingAction(QStringLiteral("Ok")));
        page.ui.inputLinkButton->click();
        page.ui.input1LevelSlider->setValue(-1000);
        page.ui.inputLinkButton->click();
        page.ui.input1LevelSlider->setValue(-2000);
        QCOMPARE(path.lines(),
                 (QStringList{"InputLink u 1", "Input1LevelControl f -10.000", "Input2LevelControl f -10.000",
                              "InputLink u 0", "Input1LevelControl f -20.000"}));
        // Input 2 keeps the -10 dB received while linked; the send after unlinking reached input 1
        // alone.
        QCOMPARE(page.mixerData.levelsData.input2LevelControl, -10.0);
    }

    void linkAlertDialog_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("text");

        // Direction 0 gives the lowercase input wording; 1 and any other value give the Output
        // wording.
        QTest::newRow("inputs")
            << 0
            << "Warning! Setting channel links will copy the settings of channel input1 to "
               "channel input2. Continue?";
        QTest::newRow("outputs")
            << 1
            << "Warning! Setting channel links will copy the settings of channel Output1 to "
               "channel Output2. Continue?";
        QTest::newRow("any other value")
            << 7
            << "Warning! Setting channel links will copy the settings of channel "
               "Output1 to channel Output2. Continue?";
    }
    void linkAlertDialog()
    {
        QFETCH(int, direction);
        QFETCH(QString, text);

        LinkAlertDialog dialog(nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("LinkAlertDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Warning"));
        QCOMPARE(dialog.size(), QSize(409, 124));
        QVERIFY(dialog.isModal());
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("linkContent"));
        QVERIFY(label);
        // Before setDirection the label reads "input 1" with a space, unlike the direction 0 text.
        QCOMPARE(label->text(),
                 QStringLiteral("Warning! Setting channel links will copy the settings of channel "
                                "input 1 to channel input2. Continue?"));
        dialog.setDirection(direction);
        QCOMPARE(label->text(), text);
        QVERIFY(zortest::hasCloseButtonOnly(dialog));
        // execDriven returns exec's result: Ok accepts with 1, Close rejects with 0.
        QCOMPARE(zortest::execDriven(dialog, zortest::closingAction(QStringLiteral("Ok"))), 1);
        QCOMPARE(zortest::execDriven(dialog, zortest::closingAction(QStringLiteral("Close"))), 0);
    }
};

ZOR_TEST_MAIN(TestLevelsUiController)
#include "tst_levelsuicontroller.moc"
