#pragma once

#include <QMainWindow>

class EqPlotter;

// The window that shows one EQ curve plot at full size. Empty for now.
class EqWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit EqWindow(QWidget* parent = nullptr);

    // Takes the plot into the window. Does nothing yet.
    void attachPlot(EqPlotter* plotter);
};
