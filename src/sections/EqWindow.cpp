#include "sections/EqWindow.h"

#include "ui_EQWindow.h"

EqWindow::EqWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui_EQWindow>())
{
    m_ui->setupUi(this);
}

EqWindow::~EqWindow() = default;

void EqWindow::attachPlot(EqPlotter* plotter)
{
    Q_UNUSED(plotter)
}
