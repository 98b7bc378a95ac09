/*
 * Drives the input mixer page end to end: each test builds the generated mixer form on a bare main
 * window, resets the input record and lets the controller push it into the widgets, then performs
 * one user action or feeds one value as the unit would. A SentValueRecorder, made before the page
 * in every test, collects the keys the controller sends, and the tests compare their order and
 * text against the table row. Widget state is read back through "widget.property=value" checks.
 * Actions and incoming calls travel as std::function values, registered as metatypes so QTest
 * columns can hold them.
 */
#include "SentValueRecorder.h"
#include "TestMain.h"
#include "WidgetChecks.h"
#include "sections/InputUiController.h"
#include "sections/data/InputMixerData.h"
#include "store/ImageResources.h"

#include "ui_MixerWindow.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSlider>
#include <cmath>
#include <functional>
#include <memory>

using zortest::SentValueRecorder;

namespace {

// The form on a plain main window, the record and the controller under test.
struct InputPage
{
    // Order matters: resources and form first, then the record reset, then the controller over
    // both, and updateUi last. The widgets therefore start from the reset values that later checks
    // rely on, such as MUTE on the cross routes.
    InputPage()
    {
        initImageResources();
        ui.setupUi(&window);
        data.reset();
        controller = std::make_unique<InputUiController>(&ui, &data);
        controller->updateUi();
    }
    template <typename T>
    T* widget(const QString& name) const
    {
        // A misspelt name in a table row logs which widget was missing; the pointer returned is
        // then null.
        T* found = window.findChild<T*>(name);
        if (!found)
            qWarning() << "no widget" << name;
        return found;
    }

    // Members are built in this order and destroyed in reverse, so the controller, declared last,
    // goes before the record and form it was given.
    QMainWindow window;
    Ui_MixerWindow ui;
    InputMixerData data;
    std::unique_ptr<InputUiController> controller;
};

// Each check reads "widget.property=value"; tests expect the returned list to equal the input, so
// an entry that differs shows what the widget actually holds.
QStringList shown(const InputPage& page, const QStringList& checks)
{
    return zortest::shownProperties(&page.window, checks);
}

using PageAction = std::function<void(InputPage&)>;

// The position is in hundredths of a dB, so -1234 stands for -12.34 dB.
PageAction moveSlider(const QString& name, int position)
{
    return [=](InputPage& page) { page.widget<QSlider>(name)->setValue(position); };
}

// selectAll makes the typed text replace the old value, and Return commits the edit.
PageAction enterLevel(const QString& name, const QString& typed)
{
    return [=](InputPage& page) {
        auto* box = page.widget<QDoubleSpinBox>(name);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

PageAction click(const QString& name)
{
    return [=](InputPage& page) { page.widget<QAbstractButton>(name)->click(); };
}

// Typing key by key passes through the line edit's validator, so refused characters never reach
// the text, as the validator row shows.
PageAction typeName(const QString& name, const QString& typed)
{
    return [=](InputPage& page) {
        auto* edit = page.widget<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

using Incoming = std::function<void(IInputDataListener&)>;

} // namespace

Q_DECLARE_METATYPE(PageAction)
Q_DECLARE_METATYPE(Incoming)

class TestInputUiController : public QObject
{
    Q_OBJECT
private slots:
    // What a user edit sends, in order, and what the page then shows.
    void userEdits_data()
    {
        QTest::addColumn<PageAction>("action");
        QTest::addColumn<QStringList>("sends");
        QTest::addColumn<QStringList>("checks");

        QTest::newRow("slider truncates nothing, spin box follows")
            << moveSlider("analog1LevelSlider2", -1234) << QStringList{"Analog1LevelControl2 f -12.340"}
            << QStringList{"analog1LevelSpinBox2.value=-12.34", "analog1LevelSlider2.value=-1234"};
        // -4800 is the bottom of the slider; the spin box shows its special text MUTE there, while
        // the send still carries -48.
        QTest::newRow("slider at the bottom sends -48")
            << moveSlider("aes2LevelSlider2", -4800) << QStringList{"Aes2LevelControl2 f -48.000"}
            << QStringList{"aes2LevelSpinBox2.text=MUTE"};
        QTest::newRow("typed level moves the slider")
            << enterLevel("aes1LevelSpinBox2", "-6.5") << QStringList{"Aes1LevelControl2 f -6.500"}
            << QStringList{"aes1LevelSlider2.value=-650"};
        QTest::newRow("mute on") << click("analog2MuteButton2") << QStringList{"Analog2Mute2 u 1"}
                                 << QStringList{"analog2MuteButton2.checked=true"};
        // The reset leaves this cross route muted, so one click turns it off and sends 0.
        QTest::newRow("mute off (reset muted the cross route)")
            << click("aes1MuteButton2") << QStringList{"Aes1Mute2 u 0"}
            << QStringList{"aes1MuteButton2.checked=false"};
        // Both routes of a source share one name: editing the second edit sends both channel keys
        // and updates the first edit, while the other source keeps Default.
        QTest::newRow("name of input 2 names both routes of the source")
            << typeName("analog1NameLineEdit2", "Kick In")
            << QStringList{"Analog1Channel1Name s Kick In", "Analog1Channel2Name s Kick In"}
            << QStringList{"analog1NameLineEdit1.text=Kick In", "analog1NameLineEdit2.text=Kick In",
                           "analog2NameLineEdit1.text=Default"};
        QTest::newRow("name of input 1, AES")
            << typeName("aes2NameLineEdit1", "Bus (L)")
            << QStringList{"Aes2Channel1Name s Bus (L)", "Aes2Channel2Name s Bus (L)"}
            << QStringList{"aes2NameLineEdit2.text=Bus (L)"};
        // The pattern drops ~, = and `, and the length limit keeps 15 characters:
        // "Ab~c=d`efghijklmnopq" becomes "Abcdefghijklmno".
        QTest::newRow("validator drops what the pattern refuses, and a sixteenth character")
            << typeName("aes1NameLineEdit1", "Ab~c=d`efghijklmnopq")
            << QStringList{"Aes1Channel1Name s Abcdefghijklmno", "Aes1Channel2Name s Abcdefghijklmno"}
            << QStringList{"aes1NameLineEdit2.text=Abcdefghijklmno"};
    }
    void userEdits()
    {
        QFETCH(PageAction, action);
        QFETCH(QStringList, sends);
        QFETCH(QStringList, checks);

        // The recorder exists before the page, so anything sent while the page is built would also
        // appear in the list.
        SentValueRecorder path;
        InputPage page;
        action(page);
        QCOMPARE(path.lines(), sends);
        QCOMPARE(shown(page, checks), checks);
    }

    // The record takes the slider and spin-box values and the shared names.
    void userEditsReachTheRecord()
    {
        SentValueRecorder path;
        InputPage page;
        page.ui.analog2LevelSlider1->setValue(-2050);
        QCOMPARE(page.data.analog2LevelControl1, -20.5);
        typeName("aes1NameLineEdit1", "Mic")(page);
        QCOMPARE(page.data.aes1Channel1Name, QStringLiteral("Mic"));
        QCOMPARE(page.data.aes1Channel2Name, QStringLiteral("Mic"));
        page.ui.aes2MuteButton2->click();
        QCOMPARE(page.data.aes2Mute2, true);
        // Unchanged text is sent again.
        typeName("aes1NameLineEdit2", "Mic")(page);
        // mid keeps only the last two sends, showing that retyping the same name still sends both
        // channel keys.
        QCOMPARE(path.lines().mid(path.sent.size() - 2),
                 (QStringList{"Aes1Channel1Name s Mic", "Aes1Channel2Name s Mic"}));
    }

    // Values from the unit land in the record and the widgets; nothing is sent back.
    void incomingValues_data()
    {
        QTest::addColumn<Incoming>("incoming");
        QTest::addColumn<QStringList>("checks");

        // -12.349 dB becomes slider -1234, not -1235, while the spin box rounds to two decimals
        // and shows -12.35.
        QTest::newRow("level truncates toward zero")
            << Incoming([](IInputDataListener& l) { l.onAnalog1LevelControl1Changed(-12.349); })
            << QStringList{"analog1LevelSlider1.value=-1234", "analog1LevelSpinBox1.value=-12.35"};
        // -80 dB lies below the -48 dB floor, so the slider clamps to -4800 and the spin box shows
        // MUTE.
        QTest::newRow("level below the controls stays in range")
            << Incoming([](IInputDataListener& l) { l.onAes2LevelControl2Changed(-80.0); })
            << QStringList{"aes2LevelSlider2.value=-4800", "aes2LevelSpinBox2.text=MUTE"};
        QTest::newRow("level above the controls")
            << Incoming([](IInputDataListener& l) { l.onAnalog2LevelControl2Changed(6.0); })
            << QStringList{"analog2LevelSlider2.value=0", "analog2LevelSpinBox2.value=0"};
        QTest::newRow("absurd level lands on the end")
            << Incoming([](IInputDataListener& l) { l.onAes1LevelControl1Changed(-1e300); })
            << QStringList{"aes1LevelSlider1.value=-4800"};
        QTest::newRow("not a number rests the slider at 0")
            << Incoming([](IInputDataListener& l) { l.onAes1LevelControl2Changed(std::nan("")); })
            << QStringList{"aes1LevelSlider2.value=0"};
        QTest::newRow("mute: any non-zero value")
            << Incoming([](IInputDataListener& l) { l.onAnalog1Mute1Changed(7); })
            << QStringList{"analog1MuteButton1.checked=true"};
        QTest::newRow("mute: zero") << Incoming([](IInputDataListener& l) { l.onAes2Mute1Changed(0); })
                                    << QStringList{"aes2MuteButton1.checked=false"};
        QTest::newRow("name of one route only")
            << Incoming([](IInputDataListener& l) { l.onAes1Channel2NameChanged(QStringLiteral("Left")); })
            << QStringList{"aes1NameLineEdit2.text=Left", "aes1NameLineEdit1.text=Default"};
        QTest::newRow("name analog 2 into 1")
            << Incoming([](IInputDataListener& l) { l.onAnalog2Channel1NameChanged(QStringLiteral("Vox")); })
            << QStringList{"analog2NameLineEdit1.text=Vox"};
    }
    void incomingValues()
    {
        QFETCH(Incoming, incoming);
        QFETCH(QStringList, checks);

        SentValueRecorder path;
        InputPage page;
        // The controller is called through its listener interface, as the routing would call it
        // for a value from the unit.
        incoming(*page.controller);
        QCOMPARE(shown(page, checks), checks);
        QVERIFY2(path.sent.isEmpty(), qPrintable(path.lines().join(", ")));
    }

    // The record keeps what the unit said; the widgets only clamp for display.
    void incomingValueKeptUnclamped()
    {
        SentValueRecorder path;
        InputPage page;
        // The record keeps -60 although the slider can only show -48.
        page.controller->onAnalog1LevelControl2Changed(-60.0);
        QCOMPARE(page.data.analog1LevelControl2, -60.0);
        page.controller->onAes2Mute2Changed(1);
        QCOMPARE(page.data.aes2Mute2, true);
    }

    // After a reset the cross routes hold -80 dB and their controls sit at MUTE.
    void updateUiShowsTheReset()
    {
        SentValueRecorder path;
        InputPage page;
        // Level 1 of each source starts at 0 dB, while the cross route's -80 dB clamps to the
        // slider floor.
        const QStringList checks{"analog1LevelSlider1.value=0",    "analog1LevelSlider2.value=-4800",
                                 "analog2LevelSpinBox1.text=MUTE", "aes1MuteButton2.checked=true",
                                 "aes2MuteButton2.checked=false",  "aes2NameLineEdit2.text=Default"};
        QCOMPARE(shown(page, checks), checks);
        QCOMPARE(page.data.analog1LevelControl2, -80.0);
        QVERIFY(path.sent.isEmpty());
    }
};

ZOR_TEST_MAIN(TestInputUiController)
#include "tst_inputuicontroller.moc"
