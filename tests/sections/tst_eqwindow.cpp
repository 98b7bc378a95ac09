#include "EqPagesFixture.h"
#include "PlotTestHelpers.h"
#include "TestMain.h"
#include "mainwindow/widgets/IWindowsManager.h"
#include "qcustomplot.h"
#include "sections/EQTabUiController.h"
#include "sections/EqPlotter.h"
#include "sections/EqTabWidgets.h"
#include "sections/EqUiController.h"
#include "sections/EqWindow.h"
#include "sections/QCPItemDragger.h"
#include "sections/WindowsManagerAccess.h"

#include "ui_EQWindow.h"
#include "ui_MixerWindow.h"

#include <QMainWindow>
#include <QPushButton>
#include <cmath>

using zortest::EqPagesFixture;

namespace {

// Switches between the fixture's form window and the EQ window as the program's
// window manager does, and records the calls.
class RecordingWindowsManager : public IWindowsManager
{
public:
    QWidget* mixer = nullptr;
    EqWindow* eqWindow = nullptr;
    QStringList calls;

    void showMixerWindow(Device*) override { calls << QStringLiteral("showMixerWindow"); }
    void showGlobalWindow() override { calls << QStringLiteral("showGlobalWindow"); }
    void showEqWindow(EqPlotter* plotter) override
    {
        calls << QStringLiteral("showEqWindow");
        eqWindow->attachPlot(plotter);
        eqWindow->show();
        mixer->hide();
    }
    void closeEqWindow() override
    {
        calls << QStringLiteral("closeEqWindow");
        mixer->show();
        eqWindow->hide();
    }
};

} // namespace

// The EQ window borrows a page's plot and gives it back; markers dragged on a page's
// plot reach the unit through the page.
class TestEqWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<EqPagesFixture> m_f;
    std::unique_ptr<EqWindow> m_eqWindow;
    RecordingWindowsManager m_manager;

private slots:
    void initTestCase() { qRegisterMetaType<const QCPItemPosition*>(); }
    void init()
    {
        m_f = std::make_unique<EqPagesFixture>();
        m_f->controller->updateUi();
        m_eqWindow = std::make_unique<EqWindow>();
        m_manager = RecordingWindowsManager();
        m_manager.mixer = m_f->window.get();
        m_manager.eqWindow = m_eqWindow.get();
        setEqWindowsManager(&m_manager);
        m_f->recorder.entries.clear();
    }
    void cleanup()
    {
        setEqWindowsManager(nullptr);
        // The plots belong to the form: give a borrowed one back before both go.
        if (m_eqWindow->plotter() && m_eqWindow->isVisible())
            m_eqWindow->returnToMixerWindow();
        m_f.reset();
        m_eqWindow.reset();
    }

    void construction()
    {
        EqWindow window;
        QCOMPARE(window.parentWidget(), nullptr);
        QVERIFY(window.isWindow());
        QCOMPARE(window.windowTitle(), QStringLiteral("EQ Window"));
        QCOMPARE(window.size(), QSize(900, 700));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.ui()->certenWidget->layout(), window.ui()->verticalLayout);
        QVERIFY(qobject_cast<QVBoxLayout*>(window.ui()->plotWidget->layout()));
        QCOMPARE(window.ui()->returnButton->window(), &window);
        // A return without a plot only switches back.
        window.returnToMixerWindow();
    }

    // The page's enlarge button moves its plot into the EQ window; the return button or
    // the title bar's close moves it back, with zero margin, and shows the mixer again.
    void roundTrip_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("byClose");
        QTest::newRow("InputEQ1, return button") << 0 << false;
        QTest::newRow("OutputEQ2, return button") << 3 << false;
        QTest::newRow("InputEQ2, title bar close") << 1 << true;
    }
    void roundTrip()
    {
        QFETCH(int, page);
        QFETCH(bool, byClose);

        m_f->showPage(page);
        EqTabWidgets* w = m_f->tab(page)->widgets();
        QCustomPlot* plot = w->plotWidget;
        w->gotoEQWindowButton->click();
        QCOMPARE(m_manager.calls, QStringList{"showEqWindow"});
        QCOMPARE(m_eqWindow->plotter(), m_f->tab(page)->plotter());
        QCOMPARE(plot->parentWidget(), m_eqWindow->ui()->plotWidget);
        QVERIFY(w->plotWidgetContainer->children().indexOf(plot) < 0);
        QVERIFY(m_eqWindow->isVisible());
        QVERIFY(!m_f->window->isVisible());
        QTRY_VERIFY(plot->isVisible());

        if (byClose)
            QVERIFY(m_eqWindow->close());
        else
            m_eqWindow->ui()->returnButton->click();
        QCOMPARE(m_manager.calls, QStringList({"showEqWindow", "closeEqWindow"}));
        QCOMPARE(plot->parentWidget(), w->plotWidgetContainer);
        QLayout* home = w->plotWidgetContainer->layout();
        QVERIFY(home->indexOf(plot) >= 0);
        QCOMPARE(home->contentsMargins(), QMargins(0, 0, 0, 0));
        QVERIFY(!m_eqWindow->isVisible());
        QVERIFY(m_f->window->isVisible());
        QTRY_VERIFY(plot->isVisible());
        QVERIFY(m_f->recorder.entries.isEmpty());

        // A second close has no plot to give back and changes nothing.
        m_eqWindow->close();
        QCOMPARE(plot->parentWidget(), w->plotWidgetContainer);
    }

    // The labels button of the EQ window starts as the plot's labels are and switches
    // them on the moved plot; the page's own button follows.
    void labelsButton()
    {
        m_f->showPage(2);
        EqTabWidgets* w = m_f->tab(2)->widgets();
        EqPlotter* plotter = m_f->tab(2)->plotter();
        QVERIFY(!plotter->labelsVisible());
        m_eqWindow->ui()->tracerTextButton->setChecked(true);
        w->gotoEQWindowButton->click();
        QVERIFY(!m_eqWindow->ui()->tracerTextButton->isChecked());

        m_eqWindow->ui()->tracerTextButton->click();
        QVERIFY(plotter->labelsVisible());
        QVERIFY(w->tracerTextButton->isChecked());
        m_eqWindow->ui()->returnButton->click();

        // And from the page: its button hides them again.
        w->tracerTextButton->click();
        QVERIFY(!plotter->labelsVisible());
        QVERIFY(!w->tracerTextButton->isChecked());
        QVERIFY(m_f->recorder.entries.isEmpty());
    }

    // A left drag of a linked first page's marker sends frequency, gain and the band
    // switch, then the twin's; the record, widgets and both plots follow.
    void markerDragSendsKeys()
    {
        m_f->controller->onInputLinkChanged(true);
        m_f->showPage(0);
        EQTabUiController* page = m_f->tab(0);
        QCustomPlot* plot = page->widgets()->plotWidget;
        const QPointF from = page->plotter()->marker(5)->position->pixelPosition();
        const QPointF to(plot->xAxis->coordToPixel(std::log10(2000.0)), plot->yAxis2->coordToPixel(6.0));
        zortest::dragTo(plot, Qt::LeftButton, from, to);

        const EqTabParameters& record = m_f->parameters[0];
        const int hz = record.frequency(5);
        const float dB = float(record.dBgain(5));
        QVERIFY2(std::abs(hz - 2000) <= 40, qPrintable(QString::number(hz)));
        QVERIFY2(std::abs(dB - 6.0f) < 0.2f, qPrintable(QString::number(dB)));
        QVERIFY(record.isSumEnable(5));
        QCOMPARE(record.selectedBand(), 5);

        // The last step of the drag: each mouse move sent its own pair before.
        const QStringList& sent = m_f->recorder.entries;
        QVERIFY(sent.size() >= 6);
        const QString f = zortest::SentValueRecorder::floatEntry(QStringLiteral("InputEQ1Edit5dBgain"), dB);
        QCOMPARE(
            sent.mid(sent.size() - 4),
            QStringList({QStringLiteral("InputEQ1Edit5frequency=i:%1").arg(hz), f,
                         QStringLiteral("InputEQ2Edit5frequency=i:%1").arg(hz),
                         zortest::SentValueRecorder::floatEntry(QStringLiteral("InputEQ2Edit5dBgain"), dB)}));
        // The band was switched on once, on both pages, right after the first gain.
        QCOMPARE(sent.mid(0, 4), QStringList({sent.at(0), sent.at(1), "InputEQ1Edit5isSumEnable=u:1",
                                              "InputEQ2Edit5isSumEnable=u:1"}));
        QVERIFY(sent.at(0).startsWith("InputEQ1Edit5frequency=i:"));
        QCOMPARE(sent.filter("isSumEnable").size(), 2);

        QCOMPARE(page->widgets()->frequencySpinBox->value(), hz);
        QCOMPARE(page->plotter()->band(5).frequency, hz);
        QCOMPARE(m_f->tab(1)->plotter()->band(5).frequency, hz);
        QCOMPARE(m_f->tab(1)->plotter()->band(5).gain, dB);
        QCOMPARE(m_f->parameters[1].frequency(5), hz);
    }

    // A right drag sends the band's Q.
    void rightDragSendsQ()
    {
        m_f->showPage(3);
        EQTabUiController* page = m_f->tab(3);
        QCustomPlot* plot = page->widgets()->plotWidget;
        const QPointF start = page->plotter()->marker(2)->position->pixelPosition();
        const QPointF end = start + QPointF(plot->width() / 20.0, 0);
        zortest::pressAt(plot, Qt::RightButton, start);
        zortest::moveTo(plot, Qt::RightButton, end);
        zortest::releaseAt(plot, Qt::RightButton, end);
        const QStringList& sent = m_f->recorder.entries;
        QCOMPARE(sent.size(), 1);
        const float q = float(m_f->parameters[3].qFactor(2));
        QCOMPARE(sent.first(),
                 zortest::SentValueRecorder::floatEntry(QStringLiteral("OutputEQ2Edit2qFactor"), q));
        // Half of the range from the start Q, a twentieth of the width.
        QVERIFY2(std::abs(q - (0.7f + 0.5f * (25.0f - 0.2f))) < 0.2f, qPrintable(QString::number(q)));
    }
};

ZOR_TEST_MAIN(TestEqWindow)
#include "tst_eqwindow.moc"
