#include "sections/EqWindow.h"

EqWindow::EqWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("EQWindow"));
    setWindowTitle(QStringLiteral("EQ Window"));
    resize(900, 700);
}

void EqWindow::attachPlot(EqPlotter* plotter)
{
    Q_UNUSED(plotter)
}
