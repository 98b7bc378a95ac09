#pragma once

#include "mixer/data/IXOverDataListener.h"

#include <memory>

class IXOverSumListener;
class QComboBox;
class QSlider;
class QSpinBox;
class Ui_MixerWindow;
class XOverData;
class XOverPlotter;

// The crossover page: per filter (0 output 1 high-pass, 1 output 1 low-pass, 2 output 2
// high-pass, 3 output 2 low-pass) a type combo box, a frequency spin box and a
// logarithmic frequency slider, and the crossover plot. While the outputs are linked,
// output 2's widgets are disabled and every edit of output 1 repeats on output 2.
class XOverUiController : public IXOverDataListener
{
public:
    static constexpr int kFilterCount = 4;

    XOverUiController(Ui_MixerWindow* ui, XOverData* data);
    ~XOverUiController() override;

    // Where the plot sends each output's crossover curve.
    void setSumListener(IXOverSumListener* listener);
    // Every filter's curve and widgets from the record, then the output link state.
    void updateUi();

    XOverPlotter* plotter() const { return m_plotter.get(); }

    void onInputLinkChanged(bool linked) override;
    void onOutputLinkChanged(bool linked) override;
    void setFilterType(int i, int type, bool send) override;
    void setFrequency(int i, int hz, bool send) override;
    void setIsSumEnable(int i, bool on, bool send) override;

private:
    struct Widgets
    {
        QComboBox* type;
        QSpinBox* frequency;
        QSlider* slider;
    };

    void connectWidgets(int i);
    void refreshType(int i);
    void refreshFrequency(int i);
    void refreshSlider(int i);
    void sendFilterType(int i);
    void sendFrequency(int i);
    void sendIsSumEnable(int i);

    Ui_MixerWindow* m_ui;
    XOverData* m_xoverData;
    std::unique_ptr<XOverPlotter> m_plotter;
    Widgets m_widgets[kFilterCount];
};
