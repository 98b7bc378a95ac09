#pragma once

#include "mixer/data/ILimiterDataListener.h"

class LimiterThresholdCalculator;
class QDoubleSpinBox;
class QSlider;
class QSpinBox;
class QWidget;
class Ui_MixerWindow;

// The peak limiters of outputs 1 and 2. Each output is shown twice (levels page and
// output dynamics page); both copies show the same record. The threshold is edited as
// peak volts, watts or dBu; only dBu, load and release time go to the unit. While the
// outputs are linked, output 2 is disabled and repeats every edit of output 1.
class LimiterUiController : public ILimiterDataListener
{
public:
    static constexpr int kOutputs = 2;
    static constexpr int kCopies = 2;

    LimiterUiController(Ui_MixerWindow* ui, LimiterThresholdCalculator* output1,
                        LimiterThresholdCalculator* output2);
    ~LimiterUiController() override;

    // Every widget of both outputs, then the link states.
    void updateUi();
    // The model's limits and default threshold on both outputs; nothing is sent.
    void setModelDefaults(int deviceType);

    void onInputLinkChanged(bool linked) override;
    void onOutputLinkChanged(bool linked) override;
    void onOutput1LimiterOhmChanged(double ohm) override;
    void onOutput1LimiterDBuChanged(double dBu) override;
    void onOutput1LimiterReleaseTimeChanged(int ms) override;
    void onOutput2LimiterOhmChanged(double ohm) override;
    void onOutput2LimiterDBuChanged(double dBu) override;
    void onOutput2LimiterReleaseTimeChanged(int ms) override;

private:
    struct Widgets
    {
        QSlider* vpkSlider;
        QSpinBox* vpkSpinBox;
        QSpinBox* vpkLinkSpinBox;
        QDoubleSpinBox* ohmSpinBox;
        QSpinBox* wattSpinBox;
        QDoubleSpinBox* dBuSpinBox;
        QSpinBox* releaseSpinBox;
    };

    void collectWidgets();
    void connectWidgets(int output);
    LimiterThresholdCalculator* record(int output) const;

    void editOutput1Vpk(double vpk);
    void editOutput1DBu(double dBu);
    void editOutput1Ohm(double ohm);
    void editOutput1Watt(int watt);
    void editOutput1ReleaseTime(int ms);
    void editOutput2Vpk(double vpk);
    void editOutput2DBu(double dBu);
    void editOutput2Ohm(double ohm);
    void editOutput2Watt(int watt);
    void editOutput2ReleaseTime(int ms);
    // One output's edit steps: record, widgets, send.
    void editVpk(int output, double vpk);
    void editDBu(int output, double dBu);
    void editOhm(int output, double ohm);
    void editWatt(int output, int watt);
    void editReleaseTime(int output, int ms);

    void refreshOutput(int output);
    void refreshReleaseTime(int output);
    void sendOhm(int output);
    void sendDBu(int output);
    void sendReleaseTime(int output);

    Ui_MixerWindow* m_ui;
    LimiterThresholdCalculator* m_output1;
    LimiterThresholdCalculator* m_output2;
    Widgets m_widgets[kOutputs][kCopies];
};
