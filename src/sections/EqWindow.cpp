/*
 * Shows one EQ page's plot widget in its own window and hands it back on return. attachPlot moves
 * the widget into plotWidget's layout and remembers the home layout. returnToMixerWindow puts the
 * widget back there, asks the window manager to close this window and then refreshes the plot.
 */
#include "sections/EqWindow.h"

#include "mainwindow/widgets/IWindowsManager.h"
#include "sections/EqPlotter.h"
#include "sections/Logging.h"
#include "sections/WindowsManagerAccess.h"

#include "qcustomplot.h"
#include "ui_EQWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

EqWindow::EqWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui_EQWindow>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    m_ui->certenWidget->setLayout(m_ui->verticalLayout);
    // plotWidget gets a layout here so that attachPlot can add the plot to it.
    new QVBoxLayout(m_ui->plotWidget);

    connect(m_ui->returnButton, &QPushButton::clicked, this, &EqWindow::returnToMixerWindow);
    // Both buttons do nothing until a plot is attached.
    connect(m_ui->tracerTextButton, &QPushButton::clicked, this, [this](bool on) {
        if (m_plotter)
            m_plotter->setLabelsVisible(on);
    });
    connect(m_ui->saveEQPNGButton, &QPushButton::clicked, this, [this] {
        if (m_plotter)
            m_plotter->savePng();
    });
}

EqWindow::~EqWindow() = default;

void EqWindow::attachPlot(EqPlotter* plotter)
{
    if (!plotter)
        return;
    m_ui->tracerTextButton->setChecked(plotter->labelsVisible());
    QWidget* plot = plotter->plot();
    QWidget* home = plot->parentWidget();
    // The plot's home layout is remembered, or created if its home has none, so that the plot has
    // a place to go back to.
    m_homeLayout = home ? home->layout() : nullptr;
    if (home && !m_homeLayout)
        m_homeLayout = new QVBoxLayout(home);
    m_plotter = plotter;
    // Adding the plot to this layout reparents it to plotWidget, which is what holdsPlot tests.
    m_ui->plotWidget->layout()->addWidget(plot);
}

bool EqWindow::holdsPlot() const
{
    return m_plotter && m_plotter->plot()->parentWidget() == m_ui->plotWidget;
}

void EqWindow::returnToMixerWindow()
{
    const bool held = holdsPlot();
    // Without a home layout the plot stays in this window.
    if (held && m_homeLayout) {
        m_homeLayout->setContentsMargins(0, 0, 0, 0);
        m_homeLayout->addWidget(m_plotter->plot());
    }
    if (IWindowsManager* windowsManager = eqWindowsManager())
        windowsManager->closeEqWindow();
    else
        qCDebug(lcSections) << "EqWindow::returnToMixerWindow(): no window manager";
    // Refreshing after the move redraws the curves and places the markers for the page's geometry.
    if (held)
        m_plotter->refreshAll();
}

// The title bar's close returns like the return button, so the page gets its plot back.
void EqWindow::closeEvent(QCloseEvent* event)
{
    // Returns only while the plot is held, so a second close does not move it again.
    if (holdsPlot())
        returnToMixerWindow();
    QMainWindow::closeEvent(event);
}
