#pragma once

#include <QMainWindow>
#include <memory>

class EqPlotter;
class QLayout;
class Ui_EQWindow;

// The window that shows one EQ page's curve plot at full size. The plot widget is moved
// in from its page and, on return (the return button or the title bar's close), given
// back to its page, and the mixer window shows again.
class EqWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit EqWindow(QWidget* parent = nullptr);
    ~EqWindow() override;

    Ui_EQWindow* ui() const { return m_ui.get(); }

    // Moves the plot's widget out of its page into this window; the labels button
    // follows the plot's labels.
    void attachPlot(EqPlotter* plotter);
    // Gives the plot back to its page and switches to the mixer window.
    void returnToMixerWindow();

    EqPlotter* plotter() const { return m_plotter; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool holdsPlot() const;

    std::unique_ptr<Ui_EQWindow> m_ui;
    QLayout* m_homeLayout = nullptr;
    EqPlotter* m_plotter = nullptr;
};
