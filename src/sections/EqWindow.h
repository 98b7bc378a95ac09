#pragma once

#include <QMainWindow>
#include <memory>

class EqPlotter;
class Ui_EQWindow;

// The window that shows one EQ curve plot at full size: a button row (return, value
// text, save as image) above the plot area. The buttons do nothing yet.
class EqWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit EqWindow(QWidget* parent = nullptr);
    ~EqWindow() override;

    // The form; the window's controller reaches its widgets through it.
    Ui_EQWindow* ui() const { return m_ui.get(); }

    // Takes the plot into the window. Does nothing yet.
    void attachPlot(EqPlotter* plotter);

private:
    std::unique_ptr<Ui_EQWindow> m_ui;
};
