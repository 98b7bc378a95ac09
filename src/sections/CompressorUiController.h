#pragma once

#include "mixer/data/ICompressortDataListener.h"

#include <QString>
#include <cstdint>
#include <vector>

class QAbstractSlider;
class QAbstractSpinBox;
class QWidget;
struct CompressorData;
struct CompressorValues;
struct RmsLimiterValues;
class Ui_MixerWindow;

// The compressors of inputs 1 and 2 and outputs 1 and 2 and the RMS limiters of the
// two inputs. Each parameter has a slider and a spin box (the RMS release time only a
// spin box); an edit is stored, shown in the other widget and sent. With the input
// link on, input 1's edits repeat on input 2; with the output link on, output 1's
// compressor edits repeat on output 2.
class CompressorUiController : public ICompressortDataListener
{
public:
    CompressorUiController(Ui_MixerWindow* ui, CompressorData* data);
    ~CompressorUiController() override;

    // Every widget from the record; nothing is sent.
    void updateUi();

    void onInputLinkChanged(bool linked) override;
    void onOutputLinkChanged(bool linked) override;

    void onInput1CompressorThresholdChanged(double dB) override;
    void onInput1CompressorAttackTimeChanged(int ms) override;
    void onInput1CompressorHoldTimeChanged(int ms) override;
    void onInput1CompressorReleaseTimeChanged(int ms) override;
    void onInput1CompressorRatioChanged(double ratio) override;
    void onInput1CompressorDBgainChanged(double dB) override;
    void onInput2CompressorThresholdChanged(double dB) override;
    void onInput2CompressorAttackTimeChanged(int ms) override;
    void onInput2CompressorHoldTimeChanged(int ms) override;
    void onInput2CompressorReleaseTimeChanged(int ms) override;
    void onInput2CompressorRatioChanged(double ratio) override;
    void onInput2CompressorDBgainChanged(double dB) override;
    void onOutput1CompressorThresholdChanged(double dB) override;
    void onOutput1CompressorAttackTimeChanged(int ms) override;
    void onOutput1CompressorHoldTimeChanged(int ms) override;
    void onOutput1CompressorReleaseTimeChanged(int ms) override;
    void onOutput1CompressorRatioChanged(double ratio) override;
    void onOutput1CompressorDBgainChanged(double dB) override;
    void onOutput2CompressorThresholdChanged(double dB) override;
    void onOutput2CompressorAttackTimeChanged(int ms) override;
    void onOutput2CompressorHoldTimeChanged(int ms) override;
    void onOutput2CompressorReleaseTimeChanged(int ms) override;
    void onOutput2CompressorRatioChanged(double ratio) override;
    void onOutput2CompressorDBgainChanged(double dB) override;
    void onInput1RMSLimiterLevelControlChanged(double dB) override;
    void onInput1RMSLimiterReleaseTimeChanged(int ms) override;
    void onInput2RMSLimiterLevelControlChanged(double dB) override;
    void onInput2RMSLimiterReleaseTimeChanged(int ms) override;

private:
    enum class Scale
    {
        Hundredths,
        Tenths,
        LogTime
    };
    enum class Link
    {
        None,
        Input,
        Output
    };

    // One parameter of one channel, in the listener's order: the six compressor
    // parameters of input 1, input 2, output 1, output 2, then level and release of
    // the two RMS limiters.
    struct Parameter
    {
        QAbstractSlider* slider; // null for the RMS release time
        QAbstractSpinBox* spinBox;
        Scale scale;
        QString key;
        double* realValue; // exactly one of the two is set
        int32_t* intValue;
        int twin;  // the linked channel's parameter, or -1
        Link link; // the link that makes the twin follow
    };

    void buildParameters();
    void addCompressor(const QString& keyPrefix, QAbstractSlider* const (&sliders)[6],
                       QAbstractSpinBox* const (&spinBoxes)[6], CompressorValues* values, Link link);
    void addRmsLimiter(const QString& keyPrefix, QAbstractSlider* levelSlider, QAbstractSpinBox* levelSpinBox,
                       QAbstractSpinBox* releaseSpinBox, RmsLimiterValues* values, Link link);
    void connectWidgets();

    // Stores a value and shows it in both widgets (the listener operations).
    void setValue(int index, double value);
    // A user's edit from the slider (position) or the spin box (value).
    void editFromSlider(int index, int position);
    void editFromSpinBox(int index, double value);
    void applyEdit(int index, double value, bool fromSlider);

    double storedValue(int index) const;
    void store(int index, double value);
    void refreshSlider(int index);
    void refreshSpinBox(int index);
    void send(int index);
    void setEnabled(const std::vector<QWidget*>& panels, bool enabled);

    Ui_MixerWindow* m_ui;
    CompressorData* m_data;
    std::vector<Parameter> m_parameters;
};
