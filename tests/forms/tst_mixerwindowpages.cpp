#include "MixerFormFixture.h"
#include "TestMain.h"

#include "ui_MixerWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>

using zortest::MixerForm;

// The mixer window form's pages: ranges, special texts, combo items, initial states,
// pictures and the behaviour the form alone gives its widgets.
class TestMixerWindowPages : public QObject
{
    Q_OBJECT
private slots:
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
        const auto row = [](const char* name, double lo, double hi, double step, double value,
                            const char* text) {
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(name).arg(value)))
                << name << lo << hi << step << value << text;
        };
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
        auto* box = m_form->find<QAbstractSpinBox>(qPrintable(name));
        QVERIFY(box);
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QVERIFY(!box->keyboardTracking());
        if (auto* spin = qobject_cast<QSpinBox*>(box)) {
            QCOMPARE(spin->minimum(), int(minimum));
            QCOMPARE(spin->maximum(), int(maximum));
            QCOMPARE(spin->singleStep(), int(step));
            spin->setValue(int(value));
        } else {
            auto* dspin = qobject_cast<QDoubleSpinBox*>(box);
            QVERIFY(dspin);
            QCOMPARE(dspin->minimum(), minimum);
            QCOMPARE(dspin->maximum(), maximum);
            QCOMPARE(dspin->singleStep(), step);
            dspin->setValue(value);
        }
        QCOMPARE(box->text(), text);
    }

    // Initial value and position of the sliders, with their scales.
    void sliders_data()
    {
        QTest::addColumn<QString>("name");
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
        QCOMPARE((QList<int>{slider->minimum(), slider->maximum(), slider->singleStep(), slider->pageStep(),
                             slider->value()}),
                 range);
        QCOMPARE(slider->orientation(), orientation);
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
        for (const char* pass : {"highPass", "lowPass"}) {
            for (int n : {1, 2}) {
                const QString name = QStringLiteral("%1Output%2TypeComboBox").arg(pass).arg(n);
                QTest::newRow(qPrintable(name)) << name << xover;
            }
        }
        for (const char* prefix : {"inputEQ1", "inputEQ2", "outputEQ1", "outputEQ2"}) {
            QTest::newRow(prefix) << prefix + QStringLiteral("TypeComboBox") << eq;
            QTest::newRow(prefix) << prefix + QStringLiteral("DelayTypeComboBox") << units;
        }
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
        QCOMPARE(box->currentIndex(), items.isEmpty() ? -1 : 0);
        QVERIFY(!box->isEditable());
    }

    // Check states at the start: switches on where the form sets them, everything else off.
    void initialChecks()
    {
        const QStringList checked{"operatingModeButton1", "operatingModeButton2", "operatingModeButton3",
                                  "operatingModeButton4", "inputEQ1Edit1Button",  "inputEQ2Edit1Button",
                                  "outputEQ1Edit1Button", "outputEQ2Edit1Button"};
        QStringList seen;
        for (QPushButton* button : m_form->window->findChildren<QPushButton*>()) {
            if (button->isChecked())
                seen << button->objectName();
            QCOMPARE(button->text(), QString());
        }
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()), QSet<QString>(checked.begin(), checked.end()));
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
        Ui_MixerWindow& ui = m_form->ui;
        QTest::mouseClick(ui.inputEQ1Edit4Button, Qt::LeftButton);
        QVERIFY(ui.inputEQ1Edit4Button->isChecked());
        QVERIFY(!ui.inputEQ1Edit1Button->isChecked());
        QVERIFY(ui.outputEQ1Edit1Button->isChecked());
        QTest::mouseClick(ui.inputEQ1Edit4Button, Qt::LeftButton);
        QVERIFY(ui.inputEQ1Edit4Button->isChecked());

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
        box->setProperty("value", before);
        QSignalSpy changed(box, SIGNAL(editingFinished()));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->property("value").toDouble(), before); // keyboard tracking off
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box->property("value").toDouble(), after);
    }

    void nameEditsRefuseSixteenth_data()
    {
        QTest::addColumn<QString>("name");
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
        QTest::keyClicks(edit, QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(edit->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    }

    // Every picture named in a style sheet resolves, and every icon has its picture; the
    // one On picture the collection lacks is the EQ/delay buttons'.
    void picturesResolve()
    {
        QVERIFY(!QFile::exists(QStringLiteral(":/images/eqDLYButtonOn.png")));
        QVERIFY(QFile::exists(QStringLiteral(":/images/xoverFillBackground .png")));
        static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        int named = 0;
        int icons = 0;
        for (QWidget* widget : m_form->window->findChildren<QWidget*>()) {
            auto matches = url.globalMatch(widget->styleSheet());
            while (matches.hasNext()) {
                const QString path = matches.next().captured(1).trimmed();
                QVERIFY2(QFile::exists(path), qPrintable(widget->objectName() + ": " + path));
                ++named;
            }
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->icon().isNull()) {
                QVERIFY2(!button->icon().pixmap(button->iconSize()).isNull(),
                         qPrintable(widget->objectName()));
                ++icons;
            }
        }
        QVERIFY(named > 100);
        QVERIFY(icons > 100);
        for (int i = 2; i <= 8; ++i)
            QVERIFY(!m_form->ui.tabs->tabIcon(i).pixmap(76, 44).isNull());
        QVERIFY(!m_form->ui.deviceLabel->pixmap(Qt::ReturnByValue).isNull());
    }

private:
    std::unique_ptr<MixerForm> m_form;
};

ZOR_TEST_MAIN(TestMixerWindowPages)
#include "tst_mixerwindowpages.moc"
