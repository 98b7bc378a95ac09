/*
 * Tests the linear gauge scene and the level strip built on it. The gauge's range runs from its
 * minimum across three zone widths, and the setters clamp negative widths, steps and tick lengths
 * to zero. Drawing places a value bar, ticks, labels and an optional value text in the scene as
 * graphics items, which the tests count and measure through itemsOf. A dirty flag separates layout
 * changes, which need the scale redrawn, from value changes. The last two functions check the
 * LevelControlWidget form wiring and a graphics view that ignores scroll requests.
 */
#include "TestMain.h"
#include "mainwindow/widgets/LevelControlWidget.h"
#include "mainwindow/widgets/LinearGaugeScene.h"
#include "mainwindow/widgets/QGraphicsViewNoScroll.h"
#include "ui_LevelControlWidget.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>

#include <functional>

namespace {

template <class Item>
QList<Item*> itemsOf(QGraphicsScene* scene)
{
    QList<Item*> found;
    // Items come back in ascending stacking order, and qgraphicsitem_cast keeps only those whose
    // type matches Item.
    const auto items = scene->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : items) {
        if (auto* typed = qgraphicsitem_cast<Item*>(item))
            found << typed;
    }
    return found;
}

using Setter = std::function<void(Gauge&, double)>;
using Getter = std::function<double(const Gauge&)>;

const QMap<QString, QPair<Setter, Getter>>& gaugeFields()
{
    // Each name maps to a setter and getter pair of Gauge members, so setterRules can drive any
    // field from a row string.
    static const QMap<QString, QPair<Setter, Getter>> fields{
        {"minimum", {&Gauge::setMinimum, &Gauge::minimum}},
        {"zoneWidth1", {&Gauge::setZoneWidth1, &Gauge::zoneWidth1}},
        {"zoneWidth2", {&Gauge::setZoneWidth2, &Gauge::zoneWidth2}},
        {"zoneWidth3", {&Gauge::setZoneWidth3, &Gauge::zoneWidth3}},
        {"majorStep", {&Gauge::setMajorStep, &Gauge::majorStep}},
        {"minorStep", {&Gauge::setMinorStep, &Gauge::minorStep}},
        {"majorTickLength", {&Gauge::setMajorTickLength, &Gauge::majorTickLength}},
        {"minorTickLength", {&Gauge::setMinorTickLength, &Gauge::minorTickLength}},
    };
    return fields;
}

} // namespace

class TestLinearGauge : public QObject
{
    Q_OBJECT
private slots:
    void setterRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("maximum");

        // The rows imply defaults of minimum 0 and zone widths 30, 40 and 30, so maximum is
        // minimum plus the widths: -48 + 100 = 52, and 100 - 40 + 12.5 = 72.5.
        QTest::newRow("minimum any") << "minimum" << -48.0 << -48.0 << 52.0;
        QTest::newRow("zone 1 negative") << "zoneWidth1" << -5.0 << 0.0 << 70.0;
        QTest::newRow("zone 2 fraction") << "zoneWidth2" << 12.5 << 12.5 << 72.5;
        QTest::newRow("zone 3 negative") << "zoneWidth3" << -2.0 << 0.0 << 70.0;
        QTest::newRow("major negative") << "majorStep" << -1.0 << 0.0 << 100.0;
        QTest::newRow("major any") << "majorStep" << 25.0 << 25.0 << 100.0;
        // The minor step is clamped to the major step, which the 20 input shows as a default major
        // step of 10.
        QTest::newRow("minor above major") << "minorStep" << 20.0 << 10.0 << 100.0;
        QTest::newRow("minor negative") << "minorStep" << -3.0 << 0.0 << 100.0;
        QTest::newRow("minor within") << "minorStep" << 4.0 << 4.0 << 100.0;
        QTest::newRow("major tick negative") << "majorTickLength" << -0.5 << 0.0 << 100.0;
        QTest::newRow("minor tick any") << "minorTickLength" << 0.6 << 0.6 << 100.0;
        QTest::newRow("minor tick negative") << "minorTickLength" << -0.1 << 0.0 << 100.0;
    }
    void setterRules()
    {
        QFETCH(QString, field);
        QFETCH(double, input);
        QFETCH(double, stored);
        QFETCH(double, maximum);

        LinearGaugeScene gauge;
        // The operator[] of a const QMap returns by value, so access is bound to a temporary that
        // lives as long as the reference.
        const auto& access = gaugeFields()[field];
        access.first(gauge, input);
        QCOMPARE(access.second(gauge), stored);
        QCOMPARE(gauge.maximum(), maximum);
    }

    void minorStepFollowsMajorAtSetTime()
    {
        LinearGaugeScene gauge;
        // The clamp applies when the minor step is set: with a major step of 0, a minor step of 1
        // is stored as 0, and raising the major step later does not restore it.
        gauge.setMajorStep(0);
        gauge.setMinorStep(1);
        QCOMPARE(gauge.minorStep(), 0.0);
        gauge.setMajorStep(6);
        gauge.setMinorStep(1);
        QCOMPARE(gauge.minorStep(), 1.0);
    }

    void dirtyFlag_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("dirty");

        QTest::newRow("minimum") << "minimum" << true;
        QTest::newRow("zone width") << "zoneWidth2" << true;
        QTest::newRow("zone colour") << "zoneColour" << true;
        QTest::newRow("tick colour") << "tickColour" << true;
        QTest::newRow("labels") << "labels" << true;
        QTest::newRow("label precision") << "labelPrecision" << true;
        QTest::newRow("orientation") << "orientation" << true;
        QTest::newRow("value") << "value" << false;
        QTest::newRow("second values") << "secondValues" << false;
        QTest::newRow("value text switch") << "valueText" << false;
        QTest::newRow("value precision") << "valuePrecision" << false;
    }
    void dirtyFlag()
    {
        QFETCH(QString, change);
        QFETCH(bool, dirty);

        LinearGaugeScene gauge;
        // Setting the rect marks the gauge dirty, and the first setValue redraws it and clears the
        // flag.
        gauge.setRect(QRect(0, 0, 20, 100));
        QVERIFY(gauge.isDirty());
        gauge.setValue(10);
        QVERIFY(!gauge.isDirty());

        if (change == "minimum")
            gauge.setMinimum(5);
        else if (change == "zoneWidth2")
            gauge.setZoneWidth2(10);
        else if (change == "zoneColour")
            gauge.setZoneColor2(Qt::blue);
        else if (change == "tickColour")
            gauge.setTickColor(Qt::blue);
        else if (change == "labels")
            gauge.setShowLabels(false);
        else if (change == "labelPrecision")
            gauge.setLabelPrecision(2);
        else if (change == "orientation")
            gauge.setOrientation(Qt::Horizontal);
        else if (change == "value")
            gauge.setValue(50);
        else if (change == "secondValues")
            gauge.setSecondValues(5, 5);
        else if (change == "valueText")
            gauge.setShowValueText(false);
        else if (change == "valuePrecision")
            gauge.setValuePrecision(3);
        // Layout settings must mark the gauge dirty, while value, second-value and value-text
        // changes must not.
        QCOMPARE(gauge.isDirty(), dirty);
    }

    void bar_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<double>("origin");
        QTest::addColumn<double>("value");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QColor>("colour");

        const double none = std::numeric_limits<double>::max();
        // Range 0 to 100 over a 20 x 100 scale (100 x 20 when horizontal).
        QTest::newRow("from minimum, zone 1")
            << int(Qt::Vertical) << none << 25.0 << QRectF(0, 75, 20, 25) << QColor(Qt::white);
        // A value equal to a zone's start already takes that zone's colour: 30 is green and 70 is
        // red.
        QTest::newRow("zone 2 from its start")
            << int(Qt::Vertical) << none << 30.0 << QRectF(0, 70, 20, 30) << QColor(Qt::green);
        QTest::newRow("zone 3 from its start")
            << int(Qt::Vertical) << none << 70.0 << QRectF(0, 30, 20, 70) << QColor(Qt::red);
        QTest::newRow("above range clamped")
            << int(Qt::Vertical) << none << 150.0 << QRectF(0, 0, 20, 100) << QColor(Qt::red);
        QTest::newRow("below range clamped")
            << int(Qt::Vertical) << none << -10.0 << QRectF(0, 100, 20, 0) << QColor(Qt::white);
        // With origin 50, value 80 spans y 20 to 50, and value 20 spans y 50 to 80; the colour
        // follows the value's zone.
        QTest::newRow("origin inside, above")
            << int(Qt::Vertical) << 50.0 << 80.0 << QRectF(0, 20, 20, 30) << QColor(Qt::red);
        QTest::newRow("origin inside, below")
            << int(Qt::Vertical) << 50.0 << 20.0 << QRectF(0, 50, 20, 30) << QColor(Qt::white);
        // An origin outside the range makes the bar start from the minimum, as if no origin were
        // set.
        QTest::newRow("origin outside")
            << int(Qt::Vertical) << 500.0 << 40.0 << QRectF(0, 60, 20, 40) << QColor(Qt::green);
        QTest::newRow("horizontal") << int(Qt::Horizontal) << none << 25.0 << QRectF(0, 0, 25, 20)
                                    << QColor(Qt::white);
    }
    void bar()
    {
        QFETCH(int, orientation);
        QFETCH(double, origin);
        QFETCH(double, value);
        QFETCH(QRectF, rect);
        QFETCH(QColor, colour);

        LinearGaugeScene gauge;
        gauge.setOrientation(Qt::Orientation(orientation));
        gauge.setRect(orientation == Qt::Vertical ? QRect(0, 0, 20, 100) : QRect(0, 0, 100, 20));
        gauge.setBarOrigin(origin);
        gauge.setShowValueText(false);
        // A later value replaces the bar instead of adding one.
        gauge.setValue(60);
        gauge.setValue(value);

        // Exactly one bar must remain after two values, and it sits below the other items with a
        // negative z value.
        const auto bars = itemsOf<QGraphicsRectItem>(gauge.scene());
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.first()->rect(), rect);
        QCOMPARE(bars.first()->brush().color(), colour);
        QVERIFY(bars.first()->zValue() < 0);
    }

    void ticksAndLabels_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("majorStep");
        QTest::addColumn<double>("minorStep");
        QTest::addColumn<double>("majorLength");
        QTest::addColumn<double>("minorLength");
        QTest::addColumn<bool>("bothSides");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("labels");

        // The dB scale runs from -48 to 22: majors every 6 give 12 ticks with labels from -48 to
        // 18, and minors every 1 give 71, for 83 lines.
        QTest::newRow("dB scale") << -48.0 << 70.0 << 6.0 << 1.0 << 0.3 << 0.1 << false << 12 + 71
                                  << QStringList{"-48", "-42", "-36", "-30", "-24", "-18",
                                                 "-12", "-6",  "0",   "6",   "12",  "18"};
        // Eleven majors and eleven minors must include the tick at 1.0 despite the stepping in
        // tenths; with precision 0, the labels 0 to 0.4 read "0" and 0.5 to 1 read "1".
        QTest::newRow("tenths reach the end")
            << 0.0 << 1.0 << 0.1 << 0.1 << 0.3 << 0.1 << false << 22
            << QStringList{"0", "0", "0", "0", "0", "1", "1", "1", "1", "1", "1"};
        // Three majors and three minors, each drawn on both sides, give 12 lines.
        QTest::newRow("both sides") << 0.0 << 10.0 << 5.0 << 5.0 << 0.3 << 0.1 << true << 12
                                    << QStringList{"0", "5", "10"};
        // A zero minor length drops the minor ticks, and a zero major length drops the major ticks
        // together with their labels.
        QTest::newRow("no minor length")
            << 0.0 << 10.0 << 5.0 << 1.0 << 0.3 << 0.0 << false << 3 << QStringList{"0", "5", "10"};
        QTest::newRow("no major length")
            << 0.0 << 10.0 << 5.0 << 1.0 << 0.0 << 0.1 << false << 11 << QStringList{};
        QTest::newRow("no steps") << 0.0 << 10.0 << 0.0 << 0.0 << 0.3 << 0.1 << false << 0 << QStringList{};
        // A step of 1e-3 over 1e9 is expected to stop at 10001 ticks of each kind.
        QTest::newRow("tiny step is bounded")
            << 0.0 << 1e9 << 1e-3 << 1e-3 << 0.3 << 0.1 << false << 2 * 10001 << QStringList{};
    }
    void ticksAndLabels()
    {
        QFETCH(double, minimum);
        QFETCH(double, range);
        QFETCH(double, majorStep);
        QFETCH(double, minorStep);
        QFETCH(double, majorLength);
        QFETCH(double, minorLength);
        QFETCH(bool, bothSides);
        QFETCH(int, lines);
        QFETCH(QStringList, labels);

        LinearGaugeScene gauge;
        gauge.setRect(QRect(0, 0, 45, 199));
        gauge.setMinimum(minimum);
        gauge.setZoneWidth1(range);
        gauge.setZoneWidth2(0);
        gauge.setZoneWidth3(0);
        gauge.setMajorStep(majorStep);
        gauge.setMinorStep(minorStep);
        gauge.setMajorTickLength(majorLength);
        gauge.setMinorTickLength(minorLength);
        gauge.setTicksOnBothSides(bothSides);
        gauge.setShowValueText(false);
        // An empty label list still turns labels on; only the bounded row returns before its
        // labels are compared.
        gauge.setShowLabels(labels.size() < 100);
        gauge.setValue(minimum);

        QCOMPARE(itemsOf<QGraphicsLineItem>(gauge.scene()).size(), lines);
        if (range > 1e6)
            return;
        QStringList texts;
        const auto items = itemsOf<QGraphicsTextItem>(gauge.scene());
        for (auto* item : items)
            texts << item->toPlainText();
        // Scene order is not value order, so the texts are sorted numerically before the
        // comparison.
        std::sort(texts.begin(), texts.end(),
                  [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
        QCOMPARE(texts, labels);
    }

    void valueText_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("text");

        QTest::newRow("whole") << 0 << false << "12";
        QTest::newRow("one decimal") << 1 << false << "12.3";
        QTest::newRow("with second") << 2 << true << "12.35 : -4.00";
    }
    void valueText()
    {
        QFETCH(int, precision);
        QFETCH(bool, second);
        QFETCH(QString, text);

        LinearGaugeScene gauge;
        gauge.setRect(QRect(0, 0, 40, 100));
        gauge.setShowLabels(false);
        gauge.setValuePrecision(precision);
        gauge.setSecondValueText(second);
        gauge.setSecondValues(-4, -4);
        // Calling setValues twice must still leave one text item, and the text shows 12.345 at the
        // row's precision, with the second value after " : " when enabled.
        gauge.setValues(50, 12.345);
        gauge.setValues(50, 12.345);
        const auto items = itemsOf<QGraphicsTextItem>(gauge.scene());
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->toPlainText(), text);
    }

    void secondBar()
    {
        LinearGaugeScene gauge;
        gauge.setRect(QRect(0, 0, 20, 100));
        gauge.setShowValueText(false);
        gauge.setSecondValueBar(true);
        // Value 20 and second value 80 give bars of height 20 and 80 from the bottom of the
        // 100-high scale.
        gauge.setSecondValues(80, 80);
        gauge.setValue(20);
        auto bars = itemsOf<QGraphicsRectItem>(gauge.scene());
        QCOMPARE(bars.size(), 2);
        std::sort(bars.begin(), bars.end(),
                  [](auto* a, auto* b) { return a->rect().height() < b->rect().height(); });
        QCOMPARE(bars[0]->rect(), QRectF(0, 80, 20, 20));
        QCOMPARE(bars[1]->rect(), QRectF(0, 20, 20, 80));
        QCOMPARE(bars[1]->brush().color(), QColor(Qt::red));
        // The shared part shows a mix of both colours, drawn over the longer bar.
        QVERIFY(bars[0]->brush().color() != QColor(Qt::white));
        QVERIFY(bars[0]->brush().color() != QColor(Qt::red));
        QVERIFY(bars[0]->zValue() > bars[1]->zValue());
    }

    void levelControlWidget()
    {
        LevelControlWidget strip;
        Ui::LevelControlWidget* form = strip.form();
        // Both scales are 199 high, which is 213 less 14; the tick scale is 15 wide and the label
        // scale 45.
        QCOMPARE(strip.size(), QSize(76, 280));
        QCOMPARE(strip.objectName(), QString("LevelControlWidget"));
        QCOMPARE(form->vertLinearViewLeft->scene(), strip.tickScale().scene());
        QCOMPARE(form->vertLinearViewRight->scene(), strip.labelScale().scene());
        QCOMPARE(strip.tickScale().rect(), QRect(0, 0, 15, 213 - 14));
        QCOMPARE(strip.labelScale().rect(), QRect(0, 0, 45, 213 - 14));
        // The label scale spans -48 to 22, giving the same 12 labels as the dB row above.
        QCOMPARE(strip.labelScale().minimum(), -48.0);
        QCOMPARE(strip.labelScale().maximum(), 22.0);
        QCOMPARE(itemsOf<QGraphicsTextItem>(strip.labelScale().scene()).size(), 12);
        QCOMPARE(itemsOf<QGraphicsTextItem>(strip.tickScale().scene()).size(), 0);
        // Far-side ticks of the left scale touch the slider's side.
        const auto ticks = itemsOf<QGraphicsLineItem>(strip.tickScale().scene());
        QCOMPARE(ticks.size(), 51 + 11);
        // Every tick ends at x 15, the tick scale's right edge next to the slider.
        for (auto* tick : ticks)
            QCOMPARE(tick->line().x2(), 15.0);
        // The slider is the last child, so it is stacked above the scale views.
        QCOMPARE(strip.children().last(), form->input1LevelSlider);
        QCOMPARE(form->input1LevelSlider->value(), -4800);
        QCOMPARE(form->input1LevelSpinBox->minimum(), -48.0);
        QCOMPARE(form->input1LevelSpinBox->specialValueText(), QString("MUTE"));
        QCOMPARE(form->label->text(), QString("dB"));
        QVERIFY(form->vertLinearViewLeft->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
        QVERIFY(form->vertLinearViewLeft->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
    }

    void viewDoesNotScroll()
    {
        QGraphicsScene scene(0, 0, 1000, 1000);
        QGraphicsViewNoScroll view;
        view.resize(50, 50);
        view.setScene(&scene);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPointF before = view.mapToScene(0, 0);
        // Both calls would normally scroll a 50 by 50 view over a 1000 by 1000 scene; the top-left
        // scene point must not move.
        view.centerOn(900, 900);
        view.ensureVisible(QRectF(800, 800, 10, 10));
        QCOMPARE(view.mapToScene(0, 0), before);
    }
};

ZOR_TEST_MAIN(TestLinearGauge)
#include "tst_lineargauge.moc"
