/*
 * Tests the mixer window form's pages: widget ranges and texts, combo items, starting check
 * states, pictures, and whether widgets fit and show on their pages at normal and small-screen
 * scale. Each test slot gets a new MixerForm from init(), and cleanup() destroys it. Data-driven
 * slots pair a _data table with a check per row. Layout tests show the window, optionally scaled
 * for a small screen, then switch to the tab page holding each widget before measuring it. Most
 * layout tests gather every failure in a list and report them all in one QVERIFY2.
 */
#include "MixerFormFixture.h"
#include "TestMain.h"

#include "WidgetChecks.h"
#include "mainwindow/widgets/QAudioLevel.h"
#include "mixer/MixerWindow.h"
#include "sections/AudioLevelUiController.h"
#include "ui_MixerWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionFrame>
#include <QTabBar>

using zortest::MixerForm;

namespace {

// Mean brightness (0 to 255) of an image's area.
double brightness(const QImage& image, const QRect& area)
{
    // Adds the qGray value of each pixel and divides by the pixel count. For example, a 2x2 area
    // with grays 0, 0, 255 and 255 gives 510 / 4 = 127.5.
    double sum = 0;
    // QRect's bottom() and right() are inclusive, so these loops visit exactly width×height
    // pixels, the same count as the divisor.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    }
    return sum / double(area.width() * area.height());
}

// Width a line edit has for its text: its contents less its text margins and the two
// pixels it keeps free on either side.
int textRoom(const QLineEdit* edit)
{
    // Fills the frame option from the edit's own state, frame width and sunken flag, so that
    // SE_LineEditContents returns the contents rectangle this edit's style uses.
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->rect();
    panel.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
    // Example: a contents rectangle 80 wide with text margins of 2 left and 2 right gives 76 - 4 =
    // 72 pixels for text.
    return contents.marginsRemoved(edit->textMargins()).width() - 4;
}

} // namespace

// The mixer window form's pages: ranges, special texts, combo items, initial states,
// pictures and the behaviour the form alone gives its widgets.
class TestMixerWindowPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row, so no row sees checked
    // buttons, values or scaling left by an earlier one.
    void init() { m_form = std::make_unique<MixerForm>(); }
    void cleanup() { m_form.reset(); }

    // Spin box: range, single step and the text shown at a value.
    void spinBoxTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The row name joins widget name and value because some boxes appear in several rows, e.g.
        // "highPassOutput2SpinBox at 20" and "highPassOutput2SpinBox at 20000".
        const auto row = [](const char* name, double lo, double hi, double step, double value,
                            const char* text) {
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(name).arg(value)))
                << name << lo << hi << step << value << text;
        };
        // The first rows check edge values where the box shows a word: OFF at the high pass
        // minimum 19 and at the low pass maximum 20001, inf:1 at ratio 25, and MUTE at level -48.
        // Later rows check suffixes and the number of decimals at ordinary values.
        row("highPassOutput1SpinBox", 19, 20000, 1, 19, "OFF");
        row("highPassOutput2SpinBox", 19, 20000, 1, 20, "20 Hz");
        row("highPassOutput2SpinBox", 19, 20000, 1, 20000, "20000 Hz");
        row("lowPassOutput1SpinBox", 20, 20001, 1, 20001, "OFF");
        row("lowPassOutput2SpinBox", 20, 20001, 1, 20000, "20000");
        row("input1RatioSpinBox", 1.2, 25.0, 0.1, 25.0, "inf:1");
        row("input2RatioSpinBox", 1.2, 25.0, 0.1, 5.0, "5:1");
        row("output1RatioSpinBox", 1.2, 25.0, 0.1, 24.9, "24.9:1");
        row("output2RatioSpinBox", 1.2, 25.0, 0.1, 20.0, "20:1");
        row("analog1LevelSpinBox1", -48, 0, 1, -48, "MUTE");
        row("aes2LevelSpinBox2", -48, 0, 1, -12.5, "-12.50");
        row("input1LevelSpinBox", -48, 12, 0.1, -48, "MUTE");
        row("output2LevelSpinBox", -48, 12, 0.1, 12, "12.00");
        row("input1TresholdSpinBox", -24, 24, 0.01, 24, "24.00dBu");
        row("output2TresholdSpinBox", 12, 42, 0.01, 42, "42.00dBu");
        row("input2AttackSpinBox", 1, 10000, 1, 50, "50ms");
        row("output1GainSpinBox", -12, 12, 0.01, 0, "0.00dB");
        row("inputEQ1FrequencySpinBox", 20, 20000, 1, 20, "20 Hz");
        row("inputEQ1GainSpinBox", -12, 12, 0.01, 0, "0.00 dB");
        row("outputEQ2GainSpinBox", -12, 12, 0.1, 0, "0.00 dB");
        row("inputEQ2qValueSpinBox", 0.2, 25, 0.1, 0.7, "0.70 Q");
        // The delay box shows three decimals even though its step is 0.01.
        row("outputEQ1DelaySpinBox", 0, 2000, 0.01, 0, "0.000");
        row("limiter1WattSpinBox", 0, 1202, 1, 1200, "1200");
        row("limiter1WattSpinBox_2", 0, 2400, 1, 1200, "1200");
        row("limiter2dBuSpinBox", 19.22, 39.04, 0.1, 39.04, "39.04");
        row("limiter2dBuSpinBox_2", 19.22, 39.04, 0.1, 39.03, "39.03");
        row("RMSLimiter1dBuSpinBox", -24, 24, 1, 24, "24.00");
    }
    void spinBoxTexts()
    {
        QFETCH(QString, name);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, step);
        QFETCH(double, value);
        QFETCH(QString, text);
        // Fails the row if the form has no spin box of that name.
        auto* box = m_form->find<QAbstractSpinBox>(qPrintable(name));
        QVERIFY(box);
        // Every listed box must have no arrow buttons and keyboard tracking off.
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QVERIFY(!box->keyboardTracking());
        // Integer boxes are compared against the double columns converted with int(), so one table
        // serves both kinds; step 0.1 never reaches this branch.
        if (auto* spin = qobject_cast<QSpinBox*>(box)) {
            QCOMPARE(spin->minimum(), int(minimum));
            QCOMPARE(spin->maximum(), int(maximum));
            QCOMPARE(spin->singleStep(), int(step));
            spin->setValue(int(value));
        } else {
            auto* dspin = qobject_cast<QDoubleSpinBox*>(box);
            QVERIFY(dspin);
            // QCOMPARE compares doubles fuzzily, so values such as 1.2 and 0.1 match despite
            // binary rounding.
            QCOMPARE(dspin->minimum(), minimum);
            QCOMPARE(dspin->maximum(), maximum);
            QCOMPARE(dspin->singleStep(), step);
            dspin->setValue(value);
        }
        // text() includes prefix and suffix, which is why "20 Hz" and "20000" differ between the
        // high pass and low pass boxes.
        QCOMPARE(box->text(), text);
    }

    // Initial value and position of the sliders, with their scales.
    void sliders_data()
    {
        QTest::addColumn<QString>("name");
        // Five numbers per row, in the order the comment gives, are compared in one go so a
        // failure prints all of them.
        QTest::addColumn<QList<int>>("range"); // minimum, maximum, single step, page step, value
        QTest::addColumn<Qt::Orientation>("orientation");
        const auto row = [](const char* name, QList<int> range, Qt::Orientation orientation) {
            QTest::newRow(name) << name << range << orientation;
        };
        row("analog1LevelSlider1", {-4800, 0, 100, 1000, 0}, Qt::Vertical);
        row("analog2LevelSlider1", {-4800, 0, 100, 1000, -4800}, Qt::Vertical);
        row("output1LevelSlider", {-4800, 1200, 100, 1000, 0}, Qt::Vertical);
        row("limiter1VpkSlider", {10, 98, 1, 10, 98}, Qt::Vertical);
        row("limiter1VpkSlider_2", {10, 98, 1, 1, 98}, Qt::Vertical);
        row("limiter2VpkSlider_2", {10, 98, 1, 10, 98}, Qt::Vertical);
        row("inputEQ1FrequencySlider", {130103, 430103, 10000, 0, 130103}, Qt::Horizontal);
        row("outputEQ2qValueSlider", {2000, 250000, 1000, 0, 7000}, Qt::Horizontal);
        row("inputEQ2GainSlider", {-1200, 1200, 100, 0, 0}, Qt::Horizontal);
        row("outputEQ1DelaySlider", {0, 2000000, 100, 0, 0}, Qt::Horizontal);
        row("highPassOutput1FrequencySlider", {127875, 430105, 10000, 0, 127875}, Qt::Horizontal);
        row("lowPassOutput2FrequencySlider", {130103, 430105, 1, 0, 430105}, Qt::Horizontal);
        row("input1TresholdSlider", {-2400, 2400, 1, 10, 2400}, Qt::Horizontal);
        row("output2TresholdSlider", {1200, 4200, 100, 1000, 2400}, Qt::Horizontal);
        row("input1AttackSlider", {0, 400000, 10000, 100000, 169000}, Qt::Horizontal);
        row("input2AttackSlider", {0, 400000, 10000, 100000, 169900}, Qt::Horizontal);
        row("output1GainSlider", {-1200, 1200, 100, 100, 0}, Qt::Horizontal);
        row("output1HoldSlider", {0, 400000, 10000, 100000, 10000}, Qt::Horizontal);
        row("input2RatioSlider", {12, 250, 1, 10, 12}, Qt::Horizontal);
        row("output2RatioSlider", {12, 250, 1, 10, 50}, Qt::Horizontal);
        row("RMSLimiter2dBuSlider", {-2400, 2400, 100, 1000, 2400}, Qt::Vertical);
    }
    void sliders()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, range);
        QFETCH(Qt::Orientation, orientation);
        auto* slider = m_form->find<QSlider>(qPrintable(name));
        QVERIFY(slider);
        // Building the same five-value list from the slider lets one QCOMPARE report every
        // mismatched scale value at once.
        QCOMPARE((QList<int>{slider->minimum(), slider->maximum(), slider->singleStep(), slider->pageStep(),
                             slider->value()}),
                 range);
        QCOMPARE(slider->orientation(), orientation);
        // Tracking must be on, so the slider reports value changes while its handle is dragged,
        // not only on release.
        QVERIFY(slider->hasTracking());
    }

    void comboItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        const QStringList xover{"But 6dB",  "Bes 6dB",  "But 12dB", "Bes 12dB", "L-R 12dB",
                                "But 18dB", "Bes 18dB", "But 24dB", "Bes 24dB", "L-R 24dB"};
        const QStringList eq{"Bell",       "Notch",     "AllPass",   "Low Shelf",
                             "High Shelf", "Band Pass", "High Pass", "Low Pass"};
        const QStringList units{"ms", "s", "feet", "inch", "m", "mil", "mm"};
        // Builds the four crossover type combos' names: highPassOutput1TypeComboBox,
        // highPassOutput2TypeComboBox, lowPassOutput1TypeComboBox and lowPassOutput2TypeComboBox.
        for (const char* pass : {"highPass", "lowPass"}) {
            for (int n : {1, 2}) {
                const QString name = QStringLiteral("%1Output%2TypeComboBox").arg(pass).arg(n);
                QTest::newRow(qPrintable(name)) << name << xover;
            }
        }
        for (const char* prefix : {"inputEQ1", "inputEQ2", "outputEQ1", "outputEQ2"}) {
            // Each EQ page prefix yields two rows: its filter type chooser with the eq list, and
            // its delay unit chooser with the units list.
            QTest::newRow(prefix) << prefix + QStringLiteral("TypeComboBox") << eq;
            QTest::newRow(prefix) << prefix + QStringLiteral("DelayTypeComboBox") << units;
        }
        // These boxes must start with no items.
        for (const char* name : {"presetComboBox", "linkedDevicesComboBox1", "linkedDevicesComboBox2",
                                 "linkedDevicesComboBox3", "linkedDevicesComboBox4"})
            QTest::newRow(name) << name << QStringList();
    }
    void comboItems()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        auto* box = m_form->find<QComboBox>(qPrintable(name));
        QVERIFY(box);
        QStringList seen;
        for (int i = 0; i < box->count(); ++i)
            seen << box->itemText(i);
        QCOMPARE(seen, items);
        // An empty QComboBox reports index -1; a filled one must start on its first item.
        QCOMPARE(box->currentIndex(), items.isEmpty() ? -1 : 0);
        QVERIFY(!box->isEditable());
    }

    // Check states at the start: switches on where the form sets them, everything else off.
    void initialChecks()
    {
        // The only buttons that may start checked: the four operating mode buttons and Edit1 on
        // each of the four EQ pages.
        const QStringList checked{"operatingModeButton1", "operatingModeButton2", "operatingModeButton3",
                                  "operatingModeButton4", "inputEQ1Edit1Button",  "inputEQ2Edit1Button",
                                  "outputEQ1Edit1Button", "outputEQ2Edit1Button"};
        QStringList seen;
        // Scans every push button in the window, including those on pages that are not shown.
        for (QPushButton* button : m_form->window->findChildren<QPushButton*>()) {
            if (button->isChecked())
                seen << button->objectName();
            // Every push button must carry no text.
            QCOMPARE(button->text(), QString());
        }
        // Compared as sets, so the order findChildren returns does not matter.
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()), QSet<QString>(checked.begin(), checked.end()));
        // Of the two "to input" buttons, only the first is checkable.
        QVERIFY(m_form->ui.toInput1Button->isCheckable());
        QVERIFY(!m_form->ui.toInput2Button->isCheckable());
        QCOMPARE(m_form->ui.deviceNameLineEdit->text(), QStringLiteral("No Name"));
        QCOMPARE(m_form->ui.presetNameLineEdit->text(), QStringLiteral("No Name"));
        QCOMPARE(m_form->ui.onlineLabel->text(), QStringLiteral("OFFLINE"));
        QCOMPARE(m_form->ui.tempLabel_2->text(), QStringLiteral("TEMP:"));
        QCOMPARE(m_form->ui.deviceStoreButton->autoRepeatDelay(), 500);
    }

    // The Edit buttons of a page are one exclusive group; the band switches toggle alone.
    void editButtonsExclusivePerPage()
    {
        // Clicking Edit4 must uncheck Edit1 on the same page but leave outputEQ1's Edit1 checked,
        // so each page has its own group.
        Ui_MixerWindow& ui = m_form->ui;
        QTest::mouseClick(ui.inputEQ1Edit4Button, Qt::LeftButton);
        QVERIFY(ui.inputEQ1Edit4Button->isChecked());
        QVERIFY(!ui.inputEQ1Edit1Button->isChecked());
        QVERIFY(ui.outputEQ1Edit1Button->isChecked());
        // A second click on the checked Edit4 keeps it checked, as an exclusive group does not let
        // its checked button be unchecked by clicking.
        QTest::mouseClick(ui.inputEQ1Edit4Button, Qt::LeftButton);
        QVERIFY(ui.inputEQ1Edit4Button->isChecked());

        // The sum switches are outside the group: both stay checked together, and Edit4 is not
        // affected.
        QTest::mouseClick(ui.inputEQ1EnableSumButton3, Qt::LeftButton);
        QTest::mouseClick(ui.inputEQ1EnableSumButton7, Qt::LeftButton);
        QVERIFY(ui.inputEQ1EnableSumButton3->isChecked());
        QVERIFY(ui.inputEQ1EnableSumButton7->isChecked());
        QVERIFY(ui.inputEQ1Edit4Button->isChecked());
    }

    // What an unfinished entry becomes when editing ends.
    void editingEnds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        // "5" below a box's minimum ends as the minimum for the frequency, filter and Vpk link
        // boxes, while limiter1VpkSpinBox keeps its old 50. An empty entry keeps 12.5 in the input
        // delay but gives 0 in the output delay.
        QTest::newRow("frequency to nearest") << "inputEQ1FrequencySpinBox"
                                              << "5" << 1000.0 << 20.0;
        QTest::newRow("input delay back") << "inputEQ2DelaySpinBox"
                                          << "" << 12.5 << 12.5;
        QTest::newRow("output delay nearest") << "outputEQ2DelaySpinBox"
                                              << "" << 12.5 << 0.0;
        QTest::newRow("high pass below range") << "highPassOutput1SpinBox"
                                               << "5" << 100.0 << 19.0;
        QTest::newRow("low pass below range") << "lowPassOutput2SpinBox"
                                              << "5" << 100.0 << 20.0;
        QTest::newRow("vpk link nearest") << "limiter1VpkLinkSpinBox"
                                          << "5" << 50.0 << 10.0;
        QTest::newRow("vpk back") << "limiter1VpkSpinBox"
                                  << "5" << 50.0 << 50.0;
    }
    void editingEnds()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(double, before);
        QFETCH(double, after);
        auto* box = m_form->find<QAbstractSpinBox>(qPrintable(name));
        QVERIFY(box);
        // Both QSpinBox and QDoubleSpinBox have a value property, so one call sets either kind;
        // QVariant converts the double for integer boxes.
        box->setProperty("value", before);
        // Counts editingFinished emissions so the test can check that Enter ends editing exactly
        // once.
        QSignalSpy changed(box, SIGNAL(editingFinished()));
        // Selecting all and pressing Delete clears the entry before the new text is typed.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        // With keyboard tracking off, typing must leave the value unchanged until editing ends.
        QCOMPARE(box->property("value").toDouble(), before); // keyboard tracking off
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box->property("value").toDouble(), after);
    }

    void nameEditsRefuseSixteenth_data()
    {
        QTest::addColumn<QString>("name");
        // The device and preset names plus one name edit from each of four channel groups.
        for (const char* name : {"deviceNameLineEdit", "presetNameLineEdit", "analog1NameLineEdit1",
                                 "aes2NameLineEdit2", "input1NameLineEdit", "output2NameLineEdit"})
            QTest::newRow(name) << name;
    }
    void nameEditsRefuseSixteenth()
    {
        QFETCH(QString, name);
        auto* edit = m_form->find<QLineEdit>(qPrintable(name));
        QVERIFY(edit);
        edit->clear();
        // Sixteen letters are typed, and only the first fifteen may be kept, so the sixteenth
        // keystroke is refused.
        QTest::keyClicks(edit, QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(edit->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    }

    // Every picture named in a style sheet resolves, and every icon has its picture; the
    // one On picture the collection lacks is the EQ/delay buttons'.
    void picturesResolve()
    {
        // Checks the picture collection itself: no eqDLYButtonOn picture exists, and the crossover
        // background file exists under this exact name, space included.
        QVERIFY(!QFile::exists(QStringLiteral(":/images/eqDLYButtonOn.png")));
        QVERIFY(QFile::exists(QStringLiteral(":/images/xoverFillBackground .png")));
        // Captures everything between "url(" and the next ")"; the captured path is trimmed of
        // spaces before the existence check.
        static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        int named = 0;
        int icons = 0;
        for (QWidget* widget : m_form->window->findChildren<QWidget*>()) {
            auto matches = url.globalMatch(widget->styleSheet());
            while (matches.hasNext()) {
                const QString path = matches.next().captured(1).trimmed();
                // The failure message names the widget and the path that did not resolve.
                QVERIFY2(QFile::exists(path), qPrintable(widget->objectName() + ": " + path));
                ++named;
            }
            // A button's icon counts as having its picture only if it gives a non-null pixmap at
            // the button's icon size.
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->icon().isNull()) {
                QVERIFY2(!button->icon().pixmap(button->iconSize()).isNull(),
                         qPrintable(widget->objectName()));
                ++icons;
            }
        }
        // Requiring more than 100 of each makes the test fail if the scan finds almost nothing to
        // check.
        QVERIFY(named > 100);
        QVERIFY(icons > 100);
        // Tabs 2 to 8 must each have an icon that renders at 76x44.
        for (int i = 2; i <= 8; ++i)
            QVERIFY(!m_form->ui.tabs->tabIcon(i).pixmap(76, 44).isNull());
        QVERIFY(!m_form->ui.deviceLabel->pixmap(Qt::ReturnByValue).isNull());
    }

    // Every meter the meter controller puts into the form's slots lies inside its frame,
    // and the frame inside its panel and its page.
    void metersLieInsideTheirFrames()
    {
        // The controller is given the form's ui; every meter it puts in must then be found in the
        // window, exactly kMeterCount of them.
        AudioLevelUiController meters(&m_form->ui);
        QTabWidget* tabs = m_form->ui.tabs;
        m_form->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form->window.get()));
        const QList<QAudioLevel*> all = m_form->window->findChildren<QAudioLevel*>();
        QCOMPARE(all.size(), AudioLevelUiController::kMeterCount);
        QStringList hidden;
        for (QAudioLevel* meter : all) {
            // The frame is the meter's grandparent: the meter sits in a slot widget inside the
            // frame.
            QWidget* frame = meter->parentWidget()->parentWidget();
            QVERIFY(frame);
            QWidget* page = frame;
            // Walks up from the frame until it reaches a widget the tab widget knows as a page.
            while (tabs->indexOf(page) < 0)
                page = page->parentWidget();
            tabs->setCurrentIndex(tabs->indexOf(page));
            // Switching pages queues layout and show events; flushing them makes visibility and
            // geometry current before measuring.
            QCoreApplication::sendPostedEvents();
            // The meter's rectangle in frame coordinates, clipped to the frame.
            const QRect shown = QRect(meter->mapTo(frame, QPoint(0, 0)), meter->size()) & frame->rect();
            const int width = qMin(meter->width(), frame->width());
            const int height = qMin(meter->height(), frame->height());
            // Allows 2 pixels of width loss and 10% of height. Example: a 20x200 meter in a
            // 100x150 frame needs at least 18 wide and 135 high shown.
            if (!meter->isVisible() || shown.width() < width - 2 || shown.height() < height * 9 / 10)
                hidden << frame->objectName();
            // Each widget from the frame up to the page must overlap the page and lie wholly
            // inside its own parent.
            for (QWidget* w = frame; w != page; w = w->parentWidget()) {
                if (!QRect(w->mapTo(page, QPoint(0, 0)), w->size()).intersects(page->rect()) ||
                    !w->parentWidget()->rect().contains(w->geometry()))
                    hidden << frame->objectName() + QStringLiteral(" in ") + w->parentWidget()->objectName();
            }
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1String(", "))));
    }

    // The crossover sliders' handles stay inside their filter panels.
    void crossoverSlidersInsidePanels_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"highPassOutput1FrequencySlider", "lowPassOutput1FrequencySlider",
                                 "highPassOutput2FrequencySlider", "lowPassOutput2FrequencySlider"})
            QTest::newRow(name) << name;
    }
    void crossoverSlidersInsidePanels()
    {
        QFETCH(QString, name);
        auto* slider = m_form->find<QSlider>(qPrintable(name));
        QVERIFY(slider);
        // The slider's geometry is in parent coordinates, so it is compared with the parent's own
        // rectangle.
        QVERIFY(slider->parentWidget()->rect().contains(slider->geometry()));
    }

    // A disabled tab is drawn dimmer than an enabled one, selected or not.
    void disabledTabsAreDimmer_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 2; page <= 8; ++page)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
    }
    void disabledTabsAreDimmer()
    {
        QFETCH(int, page);
        QTabWidget* tabs = m_form->ui.tabs;
        m_form->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form->window.get()));
        for (bool selected : {false, true}) {
            // For the unselected case, another page is made current: page 2, or page 3 when page 2
            // is under test.
            tabs->setCurrentIndex(selected ? page : (page == 2 ? 3 : 2));
            const QRect area = tabs->tabBar()->tabRect(page);
            // Grabs the tab bar and measures the tab's area enabled, then disabled, then
            // re-enables it so the next pass starts enabled.
            const double enabled = brightness(tabs->tabBar()->grab().toImage(), area);
            tabs->setTabEnabled(page, false);
            const double disabled = brightness(tabs->tabBar()->grab().toImage(), area);
            tabs->setTabEnabled(page, true);
            // Disabled must be under 80% of enabled; e.g. an enabled brightness of 150 needs a
            // disabled brightness below 120.
            QVERIFY2(disabled < enabled * 0.8, qPrintable(QStringLiteral("%1 selected %2: %3 against %4")
                                                              .arg(page)
                                                              .arg(selected)
                                                              .arg(disabled)
                                                              .arg(enabled)));
        }
    }

    // Every value box shows its widest value whole, at the form's size and scaled down for
    // a small screen.
    void spinBoxesShowWholeValues_data()
    {
        QTest::addColumn<bool>("smallScreen");
        QTest::newRow("normal") << false;
        QTest::newRow("small screen") << true;
    }
    void spinBoxesShowWholeValues()
    {
        QFETCH(bool, smallScreen);
        QMainWindow* window = m_form->window.get();
        // The scaling must happen before show() so the first exposed layout is already the small
        // one.
        if (smallScreen)
            MixerWindow::scaleForSmallScreen(window, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QStringList cut;
        const QList<QAbstractSpinBox*> boxes = window->findChildren<QAbstractSpinBox*>();
        // Requiring more than 70 boxes makes the test fail if the search finds almost none.
        QVERIFY(boxes.size() > 70);
        // Each page is made current in turn, and hidden boxes are skipped, so each box is measured
        // on the page where it shows.
        for (int page = 0; page < m_form->ui.tabs->count(); ++page) {
            m_form->ui.tabs->setCurrentIndex(page);
            QCoreApplication::sendPostedEvents();
            for (QAbstractSpinBox* box : boxes) {
                if (!box->isVisible())
                    continue;
                auto* edit = box->findChild<QLineEdit*>();
                QVERIFY(edit);
                QStringList texts;
                if (auto* spin = qobject_cast<QSpinBox*>(box)) {
                    // Minimum and maximum give the texts most likely to be widest, such as "OFF",
                    // "MUTE" or "20000 Hz"; the box is left at its maximum.
                    for (int value : {spin->minimum(), spin->maximum()}) {
                        spin->setValue(value);
                        texts << spin->text();
                    }
                } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(box)) {
                    for (double value : {spin->minimum(), spin->maximum()}) {
                        spin->setValue(value);
                        texts << spin->text();
                    }
                }
                for (const QString& text : qAsConst(texts)) {
                    // A failure reads like: name "20000 Hz" 80 > 72, giving the needed and
                    // available pixels.
                    const int room = textRoom(edit);
                    const int needed = edit->fontMetrics().horizontalAdvance(text);
                    if (needed > room)
                        cut << QStringLiteral("%1 \"%2\" %3 > %4")
                                   .arg(box->objectName(), text)
                                   .arg(needed)
                                   .arg(room);
                }
            }
        }
        // A box that is visible on several pages is measured once per page, so identical entries
        // are removed.
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }

    // Every slider lies inside its panel with its handle whole at either end of its travel.
    void slidersKeepHandlesInPanels_data() { screenRows(); }
    void slidersKeepHandlesInPanels()
    {
        QFETCH(bool, smallScreen);
        QVERIFY(showForm(smallScreen));
        const QList<QSlider*> sliders = m_form->window->findChildren<QSlider*>();
        // The exact slider count pins the form, so a slider added or removed must be added to this
        // check.
        QCOMPARE(sliders.size(), 62);
        QStringList cut;
        for (QSlider* slider : sliders) {
            showPageOf(slider);
            const QRect panel = slider->parentWidget()->rect();
            if (!panel.contains(slider->geometry()))
                cut << slider->objectName();
            for (int value : {slider->minimum(), slider->maximum()}) {
                // The helper's handle rectangle for the value, moved by the slider's position into
                // parent coordinates, must lie inside the panel at both ends of travel.
                if (!panel.contains(zortest::sliderHandleRect(slider, value).translated(slider->pos())))
                    cut << QStringLiteral("%1 handle at %2").arg(slider->objectName()).arg(value);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
    }

    // Every combo box of the pages shows its longest item whole and lies uncovered; the unit
    // choosers list units by name (up to 15 characters) and MAC address.
    void comboBoxesShowLongestItems_data() { screenRows(); }
    void comboBoxesShowLongestItems()
    {
        QFETCH(bool, smallScreen);
        QVERIFY(showForm(smallScreen));
        const QList<QComboBox*> boxes = m_form->ui.tabs->findChildren<QComboBox*>();
        // Only combo boxes under the tab widget count, and there must be exactly 16.
        QCOMPARE(boxes.size(), 16);
        QStringList cut;
        for (QComboBox* box : boxes) {
            // The linked device boxes start empty, so a sample of the longest expected entry is
            // added: a 15-character name followed by a MAC address in parentheses.
            if (box->objectName().startsWith(QLatin1String("linkedDevicesComboBox")))
                box->addItem(QStringLiteral("Stage Left Amp1 (00:1A:2B:3C:4D:5E)"));
            showPageOf(box);
            // Any covered point means another widget overlaps part of the box.
            if (!zortest::coveredPoints(box).isEmpty())
                cut << box->objectName() + QStringLiteral(" covered");
            for (int i = 0; i < box->count(); ++i) {
                const int needed = box->fontMetrics().horizontalAdvance(box->itemText(i));
                // The needed text width must fit the room the helper computes for this box.
                if (needed > zortest::comboTextRoom(box))
                    cut << QStringLiteral("%1 \"%2\" %3 > %4")
                               .arg(box->objectName(), box->itemText(i))
                               .arg(needed)
                               .arg(zortest::comboTextRoom(box));
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }

    // Every spin box shows on its page: not hidden, inside its panel and its page, and
    // covered by no other widget.
    void spinBoxesShowOnTheirPages_data() { screenRows(); }
    void spinBoxesShowOnTheirPages()
    {
        QFETCH(bool, smallScreen);
        QVERIFY(showForm(smallScreen));
        const QList<QAbstractSpinBox*> boxes = m_form->window->findChildren<QAbstractSpinBox*>();
        // The exact count of 84 pins the form's spin boxes.
        QCOMPARE(boxes.size(), 84);
        QStringList unseen;
        for (QAbstractSpinBox* box : boxes) {
            QWidget* page = showPageOf(box);
            if (!box->isVisible())
                unseen << box->objectName() + QStringLiteral(" hidden");
            if (!box->parentWidget()->rect().contains(box->geometry()))
                unseen << box->objectName() + QStringLiteral(" outside ") + box->parentWidget()->objectName();
            // Maps the box into page coordinates to check that it lies inside the page as well as
            // inside its direct parent.
            if (!page->rect().contains(QRect(box->mapTo(page, QPoint(0, 0)), box->size())))
                unseen << box->objectName() + QStringLiteral(" outside ") + page->objectName();
            const QList<QPoint> covered = zortest::coveredPoints(box);
            if (!covered.isEmpty()) {
                // childAt at the first covered point names the widget on top; an empty name is
                // shown if none is found.
                const QWidget* above =
                    m_form->window->childAt(box->mapTo(m_form->window.get(), covered.first()));
                unseen << box->objectName() + QStringLiteral(" under ") +
                              (above ? above->objectName() : QString());
            }
        }
        // A box can fail the same way more than once, so duplicate entries are removed.
        unseen.removeDuplicates();
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1String(", "))));
    }

    // Every panel and button of the EQ and crossover pages lies whole inside the window (a
    // page itself runs past the window's right edge), at the form's size and scaled down
    // for a 1024x768 screen: the DELAY panel, the output strips.
    void panelsInsideWindow_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("smallScreen");
        for (const char* page : {"inputEQ1Tab", "inputEQ2Tab", "xoverTab", "outputEQ1Tab", "outputEQ2Tab"}) {
            QTest::addRow("%s normal", page) << page << false;
            QTest::addRow("%s small screen", page) << page << true;
        }
    }
    void panelsInsideWindow()
    {
        QFETCH(QString, page);
        QFETCH(bool, smallScreen);
        QVERIFY(showForm(smallScreen));
        // The window must be 1024x775 at normal size and 972x697 after scaling.
        QCOMPARE(m_form->window->size(), smallScreen ? QSize(972, 697) : QSize(1024, 775));
        auto* tab = m_form->find<QWidget>(qPrintable(page));
        QVERIFY(tab);
        showPageOf(tab);
        QStringList cut;
        // Checks only the page's direct children, the panels and buttons; a panel fails if the
        // part shown differs from its own rectangle, e.g. "panel 100x40 of 120x40 shown".
        for (const QWidget* panel : tab->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect shown = zortest::unclippedRect(panel);
            if (shown != panel->rect())
                cut << QStringLiteral("%1 %2x%3 of %4x%5 shown")
                           .arg(panel->objectName())
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(panel->width())
                           .arg(panel->height());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
    }

private:
    // Two rows, unscaled and scaled for a small screen, used by several _data slots.
    static void screenRows()
    {
        QTest::addColumn<bool>("smallScreen");
        QTest::newRow("normal") << false;
        QTest::newRow("small screen") << true;
    }

    // Shows the form, scaled down as for a small screen if asked.
    bool showForm(bool smallScreen)
    {
        // Scales before showing so the window first appears at its final size.
        if (smallScreen)
            MixerWindow::scaleForSmallScreen(m_form->window.get(), 768);
        m_form->window->show();
        // False if the window was not exposed in time; callers wrap this in QVERIFY.
        return QTest::qWaitForWindowExposed(m_form->window.get());
    }

    // Makes the page that holds a widget the current one and returns it.
    QWidget* showPageOf(QWidget* widget)
    {
        QTabWidget* tabs = m_form->ui.tabs;
        QWidget* page = widget;
        // Climbs parents until a tab page is found; if the widget is on no page, page ends as
        // null.
        while (page && tabs->indexOf(page) < 0)
            page = page->parentWidget();
        if (page)
            tabs->setCurrentWidget(page);
        // Flushes queued events so the page switch and its layouts take effect before the caller
        // measures.
        QCoreApplication::sendPostedEvents();
        // For a widget on no page, returns its top-level window and leaves the current tab
        // unchanged.
        return page ? page : widget->window();
    }

    // Owned by the test object and replaced for every test and data row by init and cleanup.
    std::unique_ptr<MixerForm> m_form;
};

ZOR_TEST_MAIN(TestMixerWindowPages)
#include "tst_mixerwindowpages.moc"
