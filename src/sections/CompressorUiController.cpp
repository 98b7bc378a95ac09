/*
 * Keeps the compressor and RMS limiter controls, the fields of a CompressorData and the device
 * subjects in step. buildParameters builds 28 Parameter entries in a fixed order. Each entry ties
 * a spin box, an optional slider, a scale, a subject key and exactly one double or int32 field.
 * User edits go from editFromSlider or editFromSpinBox into applyEdit, which stores the value,
 * redraws the other widget and sends it. When the input or output link is on, applyEdit also
 * copies the value to the second channel's twin entry. The on...Changed slots, updateUi and the
 * link handlers only store and redraw; they never send.
 */
#include "sections/CompressorUiController.h"

#include "sections/ValueScales.h"
#include "sections/data/CompressorData.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"
#include "ui_MixerWindow.h"

#include <QSignalBlocker>

namespace {

// Parameters per compressor and their listener order.
constexpr int kCompressorParameters = 6;
// Index of each unit's first entry in m_parameters. These constants hold only because
// buildParameters adds the units in this order: four compressors of 6 entries each, then two
// limiters of 2 entries each.
constexpr int kInput1 = 0;
constexpr int kInput2 = 6;
constexpr int kOutput1 = 12;
constexpr int kOutput2 = 18;
constexpr int kRmsLimiter1 = 24;
constexpr int kRmsLimiter2 = 26;
constexpr int kRmsParameters = 2;

} // namespace

CompressorUiController::CompressorUiController(Ui_MixerWindow* ui, CompressorData* data)
    : m_ui(ui)
    , m_data(data)
{
    // buildParameters must finish first: connectWidgets captures entry indices in its lambdas, so
    // the list must be complete and must never grow afterward.
    buildParameters();
    connectWidgets();
}

CompressorUiController::~CompressorUiController() = default;

void CompressorUiController::buildParameters()
{
    Ui_MixerWindow* u = m_ui;
    // A linked first channel must be added directly before its second channel, because its twin
    // indices are computed as the block that follows it.
    addCompressor(QStringLiteral("Input1"),
                  {u->input1TresholdSlider, u->input1AttackSlider, u->input1HoldSlider,
                   u->input1ReleaseSlider, u->input1RatioSlider, u->input1GainSlider},
                  {u->input1TresholdSpinBox, u->input1AttackSpinBox, u->input1HoldSpinBox,
                   u->input1ReleaseSpinBox, u->input1RatioSpinBox, u->input1GainSpinBox},
                  &m_data->input1, Link::Input);
    addCompressor(QStringLiteral("Input2"),
                  {u->input2TresholdSlider, u->input2AttackSlider, u->input2HoldSlider,
                   u->input2ReleaseSlider, u->input2RatioSlider, u->input2GainSlider},
                  {u->input2TresholdSpinBox, u->input2AttackSpinBox, u->input2HoldSpinBox,
                   u->input2ReleaseSpinBox, u->input2RatioSpinBox, u->input2GainSpinBox},
                  &m_data->input2, Link::None);
    addCompressor(QStringLiteral("Output1"),
                  {u->output1TresholdSlider, u->output1AttackSlider, u->output1HoldSlider,
                   u->output1ReleaseSlider, u->output1RatioSlider, u->output1GainSlider},
                  {u->output1TresholdSpinBox, u->output1AttackSpinBox, u->output1HoldSpinBox,
                   u->output1ReleaseSpinBox, u->output1RatioSpinBox, u->output1GainSpinBox},
                  &m_data->output1, Link::Output);
    addCompressor(QStringLiteral("Output2"),
                  {u->output2TresholdSlider, u->output2AttackSlider, u->output2HoldSlider,
                   u->output2ReleaseSlider, u->output2RatioSlider, u->output2GainSlider},
                  {u->output2TresholdSpinBox, u->output2AttackSpinBox, u->output2HoldSpinBox,
                   u->output2ReleaseSpinBox, u->output2RatioSpinBox, u->output2GainSpinBox},
                  &m_data->output2, Link::None);
    // The same rule applies here: limiter 1's twins are the two entries that limiter 2 adds next.
    addRmsLimiter(QStringLiteral("Input1"), u->RMSLimiter1dBuSlider, u->RMSLimiter1dBuSpinBox,
                  u->RMSLimiter1ReleaseSpinBox, &m_data->rmsLimiter1, Link::Input);
    addRmsLimiter(QStringLiteral("Input2"), u->RMSLimiter2dBuSlider, u->RMSLimiter2dBuSpinBox,
                  u->RMSLimiter2ReleaseSpinBox, &m_data->rmsLimiter2, Link::None);
}

void CompressorUiController::addCompressor(const QString& keyPrefix, QAbstractSlider* const (&sliders)[6],
                                           QAbstractSpinBox* const (&spinBoxes)[6], CompressorValues* values,
                                           Link link)
{
    // Each subject key is the prefix plus one of these fields, for example "Input1" +
    // "CompressorTreshold" gives "Input1CompressorTreshold".
    static const char* const kFields[kCompressorParameters] = {"CompressorTreshold", "CompressorAttackTime",
                                                               "CompressorHoldTime", "CompressorReleaseTime",
                                                               "CompressorRatio",    "CompressordBgain"};
    static const Scale kScales[kCompressorParameters] = {
        Scale::Hundredths, Scale::LogTime, Scale::LogTime, Scale::LogTime, Scale::Tenths, Scale::Hundredths};
    // Exactly one of reals[p] and ints[p] is set for each parameter. Threshold, ratio and gain are
    // stored as doubles; the three times are stored as int32.
    double* reals[kCompressorParameters] = {&values->treshold, nullptr,        nullptr,
                                            nullptr,           &values->ratio, &values->dBgain};
    int32_t* ints[kCompressorParameters] = {
        nullptr, &values->attackTime, &values->holdTime, &values->releaseTime, nullptr, nullptr};
    const int first = int(m_parameters.size());
    for (int p = 0; p < kCompressorParameters; ++p) {
        // Example: Input1 has first = 0, so its hold entry (p = 2) gets twin 0 + 6 + 2 = 8, which
        // is Input2's hold. Output1 has first = 12, so its threshold gets twin 18.
        const int twin = link == Link::None ? -1 : first + kCompressorParameters + p;
        m_parameters.push_back({sliders[p], spinBoxes[p], kScales[p], keyPrefix + QLatin1String(kFields[p]),
                                reals[p], ints[p], twin, link});
    }
}

void CompressorUiController::addRmsLimiter(const QString& keyPrefix, QAbstractSlider* levelSlider,
                                           QAbstractSpinBox* levelSpinBox, QAbstractSpinBox* releaseSpinBox,
                                           RmsLimiterValues* values, Link link)
{
    const int first = int(m_parameters.size());
    // For limiter 1, first = 24, so the level entry's twin is 26 and the release entry's twin is
    // 27.
    const int twin = link == Link::None ? -1 : first + kRmsParameters;
    m_parameters.push_back({levelSlider, levelSpinBox, Scale::Hundredths,
                            keyPrefix + QLatin1String("RMSLimiterLevelControl"), &values->levelControl,
                            nullptr, twin, link});
    // Release has no slider. editFromSlider and refreshSlider never run for it, so its LogTime
    // scale goes unused.
    m_parameters.push_back({nullptr, releaseSpinBox, Scale::LogTime,
                            keyPrefix + QLatin1String("RMSLimiterReleaseTime"), nullptr, &values->releaseTime,
                            twin < 0 ? -1 : twin + 1, link});
}

void CompressorUiController::connectWidgets()
{
    for (int i = 0; i < int(m_parameters.size()); ++i) {
        const Parameter& p = m_parameters[i];
        // Only slider-backed entries get a slider connection; the connection uses the widget as
        // context, so it ends when the widget is destroyed.
        if (p.slider) {
            QObject::connect(p.slider, &QAbstractSlider::valueChanged, p.slider,
                             [this, i](int position) { editFromSlider(i, position); });
        }
        // The spin box is tried as a QDoubleSpinBox first, then as a QSpinBox; any other type gets
        // no connection. Integer values reach editFromSpinBox widened to double.
        if (auto* box = qobject_cast<QDoubleSpinBox*>(p.spinBox)) {
            QObject::connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), box,
                             [this, i](double value) { editFromSpinBox(i, value); });
        } else if (auto* box = qobject_cast<QSpinBox*>(p.spinBox)) {
            QObject::connect(box, qOverload<int>(&QSpinBox::valueChanged), box,
                             [this, i](int value) { editFromSpinBox(i, value); });
        }
    }
}

void CompressorUiController::updateUi()
{
    // Redraws every widget from the stored values with signals blocked. Nothing is sent and no
    // twin is touched.
    for (int i = 0; i < int(m_parameters.size()); ++i) {
        refreshSlider(i);
        refreshSpinBox(i);
    }
}

void CompressorUiController::onInputLinkChanged(bool linked)
{
    // While linked, the second channel's panels are disabled, because their values follow the
    // first channel.
    setEnabled({m_ui->RMSLimiter2Widget, m_ui->input2TresholdWidget, m_ui->input2AttackWidget,
                m_ui->input2HoldWidget, m_ui->input2ReleaseWidget, m_ui->input2RatioWidget,
                m_ui->input2GainWidget},
               !linked);
    if (!linked)
        return;
    // The copy happens only when linking is switched on. Through setValue, the second channel's
    // values are stored and redrawn from the first channel's, but not sent.
    for (int p = 0; p < kCompressorParameters; ++p)
        setValue(kInput2 + p, storedValue(kInput1 + p));
    for (int p = 0; p < kRmsParameters; ++p)
        setValue(kRmsLimiter2 + p, storedValue(kRmsLimiter1 + p));
}

void CompressorUiController::onOutputLinkChanged(bool linked)
{
    // Same as the input case, but the output side has no limiter panel.
    setEnabled({m_ui->output2TresholdWidget, m_ui->output2AttackWidget, m_ui->output2HoldWidget,
                m_ui->output2ReleaseWidget, m_ui->output2RatioWidget, m_ui->output2GainWidget},
               !linked);
    if (!linked)
        return;
    for (int p = 0; p < kCompressorParameters; ++p)
        setValue(kOutput2 + p, storedValue(kOutput1 + p));
}

// clang-format off
void CompressorUiController::onInput1CompressorThresholdChanged(double dB) { setValue(kInput1 + 0, dB); }
// Each of these slots goes through setValue: it stores the incoming value and redraws both
// widgets, without sending it or copying it to a twin.
void CompressorUiController::onInput1CompressorAttackTimeChanged(int ms) { setValue(kInput1 + 1, ms); }
void CompressorUiController::onInput1CompressorHoldTimeChanged(int ms) { setValue(kInput1 + 2, ms); }
void CompressorUiController::onInput1CompressorReleaseTimeChanged(int ms) { setValue(kInput1 + 3, ms); }
void CompressorUiController::onInput1CompressorRatioChanged(double ratio) { setValue(kInput1 + 4, ratio); }
void CompressorUiController::onInput1CompressorDBgainChanged(double dB) { setValue(kInput1 + 5, dB); }
void CompressorUiController::onInput2CompressorThresholdChanged(double dB) { setValue(kInput2 + 0, dB); }
void CompressorUiController::onInput2CompressorAttackTimeChanged(int ms) { setValue(kInput2 + 1, ms); }
void CompressorUiController::onInput2CompressorHoldTimeChanged(int ms) { setValue(kInput2 + 2, ms); }
void CompressorUiController::onInput2CompressorReleaseTimeChanged(int ms) { setValue(kInput2 + 3, ms); }
void CompressorUiController::onInput2CompressorRatioChanged(double ratio) { setValue(kInput2 + 4, ratio); }
void CompressorUiController::onInput2CompressorDBgainChanged(double dB) { setValue(kInput2 + 5, dB); }
void CompressorUiController::onOutput1CompressorThresholdChanged(double dB) { setValue(kOutput1 + 0, dB); }
void CompressorUiController::onOutput1CompressorAttackTimeChanged(int ms) { setValue(kOutput1 + 1, ms); }
void CompressorUiController::onOutput1CompressorHoldTimeChanged(int ms) { setValue(kOutput1 + 2, ms); }
void CompressorUiController::onOutput1CompressorReleaseTimeChanged(int ms) { setValue(kOutput1 + 3, ms); }
void CompressorUiController::onOutput1CompressorRatioChanged(double ratio) { setValue(kOutput1 + 4, ratio); }
void CompressorUiController::onOutput1CompressorDBgainChanged(double dB) { setValue(kOutput1 + 5, dB); }
void CompressorUiController::onOutput2CompressorThresholdChanged(double dB) { setValue(kOutput2 + 0, dB); }
void CompressorUiController::onOutput2CompressorAttackTimeChanged(int ms) { setValue(kOutput2 + 1, ms); }
void CompressorUiController::onOutput2CompressorHoldTimeChanged(int ms) { setValue(kOutput2 + 2, ms); }
void CompressorUiController::onOutput2CompressorReleaseTimeChanged(int ms) { setValue(kOutput2 + 3, ms); }
void CompressorUiController::onOutput2CompressorRatioChanged(double ratio) { setValue(kOutput2 + 4, ratio); }
void CompressorUiController::onOutput2CompressorDBgainChanged(double dB) { setValue(kOutput2 + 5, dB); }
void CompressorUiController::onInput1RMSLimiterLevelControlChanged(double dB) { setValue(kRmsLimiter1, dB); }
void CompressorUiController::onInput1RMSLimiterReleaseTimeChanged(int ms) { setValue(kRmsLimiter1 + 1, ms); }
void CompressorUiController::onInput2RMSLimiterLevelControlChanged(double dB) { setValue(kRmsLimiter2, dB); }
void CompressorUiController::onInput2RMSLimiterReleaseTimeChanged(int ms) { setValue(kRmsLimiter2 + 1, ms); }
// clang-format on

void CompressorUiController::setValue(int index, double value)
{
    // The value is stored first, so both refreshes read the new value, already truncated for int
    // fields.
    store(index, value);
    refreshSlider(index);
    refreshSpinBox(index);
}

void CompressorUiController::editFromSlider(int index, int position)
{
    double value = 0.0;
    // Example: with Hundredths, position -1250 gives -12.5; with Tenths, position 25 gives a ratio
    // of 2.5. LogTime positions are mapped by valuescale.
    switch (m_parameters[index].scale) {
    case Scale::Hundredths:
        value = position / 100.0;
        break;
    case Scale::Tenths:
        value = position / 10.0;
        break;
    case Scale::LogTime:
        value = valuescale::fromLogPosition(position);
        break;
    }
    applyEdit(index, value, true);
}

void CompressorUiController::editFromSpinBox(int index, double value)
{
    applyEdit(index, value, false);
}

void CompressorUiController::applyEdit(int index, double value, bool fromSlider)
{
    store(index, value);
    // Only the widget that did not originate the edit is redrawn; the originating one already
    // shows the value.
    if (fromSlider)
        refreshSpinBox(index);
    else
        refreshSlider(index);
    // The edited entry is sent before its twin, so the device receives the first channel's value
    // first.
    send(index);
    const Parameter& p = m_parameters[index];
    if (p.twin < 0)
        return;
    // The entry's link kind picks which link state to check: Input entries check the input link,
    // Output entries check the output link.
    const bool linked = p.link == Link::Input ? isInputLinked() : isOutputLinked();
    if (!linked)
        return;
    // The twin receives storedValue rather than the raw value, so an int field and its twin end up
    // with the same truncated number.
    setValue(p.twin, storedValue(index));
    send(p.twin);
}

double CompressorUiController::storedValue(int index) const
{
    const Parameter& p = m_parameters[index];
    // Reads whichever field the entry owns, widening int fields to double for the shared code
    // paths.
    return p.realValue ? *p.realValue : double(*p.intValue);
}

void CompressorUiController::store(int index, double value)
{
    const Parameter& p = m_parameters[index];
    // Double fields keep the value as given; int fields store the result of valuescale::truncated.
    if (p.realValue)
        *p.realValue = value;
    else
        *p.intValue = valuescale::truncated(value);
}

void CompressorUiController::refreshSlider(int index)
{
    const Parameter& p = m_parameters[index];
    if (!p.slider)
        return;
    int position = 0;
    switch (p.scale) {
    case Scale::Hundredths:
        // This is the inverse of editFromSlider's conversion, applied to the stored value.
        position = valuescale::linearPosition(storedValue(index), 100.0);
        break;
    case Scale::Tenths:
        position = valuescale::linearPosition(storedValue(index), 10.0);
        break;
    case Scale::LogTime:
        position = valuescale::logPosition(storedValue(index));
        break;
    }
    // Signals are blocked so that moving the slider does not re-enter editFromSlider and send the
    // value a second time.
    const QSignalBlocker block(p.slider);
    p.slider->setValue(position);
}

void CompressorUiController::refreshSpinBox(int index)
{
    const Parameter& p = m_parameters[index];
    const QSignalBlocker block(p.spinBox);
    // A double box reads storedValue, so it works with either field type. A QSpinBox reads
    // intValue directly, so it must be paired with an int field.
    if (auto* box = qobject_cast<QDoubleSpinBox*>(p.spinBox))
        box->setValue(storedValue(index));
    else if (auto* box = qobject_cast<QSpinBox*>(p.spinBox))
        box->setValue(*p.intValue);
}

void CompressorUiController::send(int index)
{
    const Parameter& p = m_parameters[index];
    // Double fields are narrowed to float for the subject; int fields are sent as stored.
    if (p.realValue)
        setSubjectFloat(p.key, float(*p.realValue));
    else
        setSubjectInt(p.key, *p.intValue);
}

void CompressorUiController::setEnabled(const std::vector<QWidget*>& panels, bool enabled)
{
    // Every panel in the list gets the same enabled state.
    for (QWidget* panel : panels)
        panel->setEnabled(enabled);
}
