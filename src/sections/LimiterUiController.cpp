/*
 * Keeps the limiter controls of two outputs in step with two LimiterThresholdCalculator records.
 * Each output has two sets of widgets, the plain names and the _2 copies, both bound to one record
 * and refreshed together from it with signals blocked. User edits go through the editOutput
 * handlers, which update the record, refresh that output and send. Vpk, watt and dBu edits send
 * only the dBu the record derives, while ohm edits send ohm and dBu. While the output link is on,
 * output 1 edits are repeated on output 2. Values from the unit arrive through the listener
 * methods, which update and refresh without sending.
 */
#include "sections/LimiterUiController.h"

#include "sections/ValueScales.h"
#include "sections/data/LimiterThresholdCalculator.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"
#include "ui_MixerWindow.h"

#include <QSignalBlocker>

namespace {

// Any device type other than kSmallDeviceType selects the large model and its default threshold.
constexpr int kSmallDeviceType = 1;
constexpr int kSmallModel = 1;
constexpr int kLargeModel = 2;
constexpr double kSmallModelDbu = 36.02;
constexpr double kLargeModelDbu = 39.04;

// The output index is zero-based and the key is one-based: key(0, "dBu") gives
// "Output1LimiterdBu".
QString key(int output, const char* field)
{
    return QStringLiteral("Output%1Limiter").arg(output + 1) + QLatin1String(field);
}

} // namespace

LimiterUiController::LimiterUiController(Ui_MixerWindow* ui, LimiterThresholdCalculator* output1,
                                         LimiterThresholdCalculator* output2)
    : m_ui(ui)
    , m_output1(output1)
    , m_output2(output2)
{
    // Widgets must be collected first, because connectWidgets iterates m_widgets.
    collectWidgets();
    for (int output = 0; output < kOutputs; ++output)
        connectWidgets(output);
}

LimiterUiController::~LimiterUiController() = default;

void LimiterUiController::collectWidgets()
{
    Ui_MixerWindow* u = m_ui;
    // The first index is the output and the second is the widget set; both sets of an output share
    // one record.
    m_widgets[0][0] = {u->limiter1VpkSlider,     u->limiter1VpkSpinBox,  u->limiter1VpkLinkSpinBox,
                       u->limiter1OhmSpinBox,    u->limiter1WattSpinBox, u->limiter1dBuSpinBox,
                       u->limiter1ReleaseSpinBox};
    m_widgets[0][1] = {u->limiter1VpkSlider_2,     u->limiter1VpkSpinBox_2,  u->limiter1VpkLinkSpinBox_2,
                       u->limiter1OhmSpinBox_2,    u->limiter1WattSpinBox_2, u->limiter1dBuSpinBox_2,
                       u->limiter1ReleaseSpinBox_2};
    m_widgets[1][0] = {u->limiter2VpkSlider,     u->limiter2VpkSpinBox,  u->limiter2VpkLinkSpinBox,
                       u->limiter2OhmSpinBox,    u->limiter2WattSpinBox, u->limiter2dBuSpinBox,
                       u->limiter2ReleaseSpinBox};
    m_widgets[1][1] = {u->limiter2VpkSlider_2,     u->limiter2VpkSpinBox_2,  u->limiter2VpkLinkSpinBox_2,
                       u->limiter2OhmSpinBox_2,    u->limiter2WattSpinBox_2, u->limiter2dBuSpinBox_2,
                       u->limiter2ReleaseSpinBox_2};
}

void LimiterUiController::connectWidgets(int output)
{
    const bool first = output == 0;
    // Output 0's widgets get output 1's handlers, which also repeat edits on output 2 while
    // linked; output 1's widgets get handlers that do not.
    auto vpk = first ? &LimiterUiController::editOutput1Vpk : &LimiterUiController::editOutput2Vpk;
    auto dBu = first ? &LimiterUiController::editOutput1DBu : &LimiterUiController::editOutput2DBu;
    auto ohm = first ? &LimiterUiController::editOutput1Ohm : &LimiterUiController::editOutput2Ohm;
    auto watt = first ? &LimiterUiController::editOutput1Watt : &LimiterUiController::editOutput2Watt;
    auto release =
        first ? &LimiterUiController::editOutput1ReleaseTime : &LimiterUiController::editOutput2ReleaseTime;
    for (const Widgets& w : m_widgets[output]) {
        // The slider and both Vpk spin boxes feed the same handler; their int value becomes the
        // handler's double.
        QObject::connect(w.vpkSlider, &QSlider::valueChanged, w.vpkSlider,
                         [this, vpk](int v) { (this->*vpk)(v); });
        for (QSpinBox* s : {w.vpkSpinBox, w.vpkLinkSpinBox})
            QObject::connect(s, qOverload<int>(&QSpinBox::valueChanged), s,
                             [this, vpk](int v) { (this->*vpk)(v); });
        QObject::connect(w.dBuSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), w.dBuSpinBox,
                         [this, dBu](double v) { (this->*dBu)(v); });
        QObject::connect(w.ohmSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), w.ohmSpinBox,
                         [this, ohm](double v) { (this->*ohm)(v); });
        QObject::connect(w.wattSpinBox, qOverload<int>(&QSpinBox::valueChanged), w.wattSpinBox,
                         [this, watt](int v) { (this->*watt)(v); });
        QObject::connect(w.releaseSpinBox, qOverload<int>(&QSpinBox::valueChanged), w.releaseSpinBox,
                         [this, release](int v) { (this->*release)(v); });
    }
}

// Any output other than 0 selects output 2's record.
LimiterThresholdCalculator* LimiterUiController::record(int output) const
{
    return output == 0 ? m_output1 : m_output2;
}

void LimiterUiController::updateUi()
{
    for (int output = 0; output < kOutputs; ++output) {
        refreshOutput(output);
        refreshReleaseTime(output);
    }
    onInputLinkChanged(isInputLinked());
    onOutputLinkChanged(isOutputLinked());
}

// Sets the model and limits of both outputs before any threshold is set, so each threshold is
// checked against the new model's limits; then it refreshes both outputs. Nothing is sent.
void LimiterUiController::setModelDefaults(int deviceType)
{
    const bool small = deviceType == kSmallDeviceType;
    const int model = small ? kSmallModel : kLargeModel;
    const double threshold = small ? kSmallModelDbu : kLargeModelDbu;
    // The limits follow the model at once: a smaller model must not keep the larger
    // one's maximum, or an over-range threshold could reach the unit.
    for (int output = 0; output < kOutputs; ++output) {
        record(output)->setModel(model);
        record(output)->updateLimits();
    }
    for (int output = 0; output < kOutputs; ++output)
        record(output)->setDBu(threshold);
    for (int output = 0; output < kOutputs; ++output)
        refreshOutput(output);
}

// The input link does not affect the limiter.
void LimiterUiController::onInputLinkChanged(bool) {}

// Locks output 2's widgets in both sets. When linked, output 1's whole record is assigned to
// output 2 and shown, and nothing is sent.
void LimiterUiController::onOutputLinkChanged(bool linked)
{
    for (const Widgets& w : m_widgets[1]) {
        for (QWidget* widget : {static_cast<QWidget*>(w.vpkSpinBox), static_cast<QWidget*>(w.vpkSlider),
                                static_cast<QWidget*>(w.vpkLinkSpinBox), static_cast<QWidget*>(w.ohmSpinBox),
                                static_cast<QWidget*>(w.wattSpinBox), static_cast<QWidget*>(w.dBuSpinBox),
                                static_cast<QWidget*>(w.releaseSpinBox)})
            widget->setEnabled(!linked);
    }
    if (!linked)
        return;
    *m_output2 = *m_output1;
    refreshOutput(1);
    // refreshOutput does not cover release time, so this listener call refreshes output 2's
    // release widgets.
    onOutput2LimiterReleaseTimeChanged(m_output1->releaseTime());
}

// The listener path stores and refreshes only, with no send and no link mirroring.
void LimiterUiController::onOutput1LimiterOhmChanged(double ohm)
{
    m_output1->setOhm(ohm);
    refreshOutput(0);
}

void LimiterUiController::onOutput1LimiterDBuChanged(double dBu)
{
    m_output1->setDBu(dBu);
    refreshOutput(0);
}

void LimiterUiController::onOutput1LimiterReleaseTimeChanged(int ms)
{
    m_output1->setReleaseTime(ms);
    refreshReleaseTime(0);
}

void LimiterUiController::onOutput2LimiterOhmChanged(double ohm)
{
    m_output2->setOhm(ohm);
    refreshOutput(1);
}

void LimiterUiController::onOutput2LimiterDBuChanged(double dBu)
{
    m_output2->setDBu(dBu);
    refreshOutput(1);
}

void LimiterUiController::onOutput2LimiterReleaseTimeChanged(int ms)
{
    m_output2->setReleaseTime(ms);
    refreshReleaseTime(1);
}

// Example: linked, with Vpk set to 40 on output 1. Output 1's record is set and refreshed and
// Output1LimiterdBu is sent, then the same happens for output 2 with Output2LimiterdBu.
void LimiterUiController::editOutput1Vpk(double vpk)
{
    editVpk(0, vpk);
    if (isOutputLinked())
        editOutput2Vpk(vpk);
}

void LimiterUiController::editOutput1DBu(double dBu)
{
    editDBu(0, dBu);
    if (isOutputLinked())
        editOutput2DBu(dBu);
}

void LimiterUiController::editOutput1Ohm(double ohm)
{
    editOhm(0, ohm);
    if (isOutputLinked())
        editOutput2Ohm(ohm);
}

void LimiterUiController::editOutput1Watt(int watt)
{
    editWatt(0, watt);
    if (isOutputLinked())
        editOutput2Watt(watt);
}

void LimiterUiController::editOutput1ReleaseTime(int ms)
{
    editReleaseTime(0, ms);
    if (isOutputLinked())
        editOutput2ReleaseTime(ms);
}

void LimiterUiController::editOutput2Vpk(double vpk)
{
    editVpk(1, vpk);
}

void LimiterUiController::editOutput2DBu(double dBu)
{
    editDBu(1, dBu);
}

void LimiterUiController::editOutput2Ohm(double ohm)
{
    editOhm(1, ohm);
}

void LimiterUiController::editOutput2Watt(int watt)
{
    editWatt(1, watt);
}

void LimiterUiController::editOutput2ReleaseTime(int ms)
{
    editReleaseTime(1, ms);
}

// Vpk itself is not sent; the unit receives the dBu that the record derives from it.
void LimiterUiController::editVpk(int output, double vpk)
{
    record(output)->setVpk(vpk);
    refreshOutput(output);
    sendDBu(output);
}

void LimiterUiController::editDBu(int output, double dBu)
{
    record(output)->setDBu(dBu);
    refreshOutput(output);
    sendDBu(output);
}

// Ohm is sent first, then the dBu the record derives.
void LimiterUiController::editOhm(int output, double ohm)
{
    record(output)->setOhm(ohm);
    refreshOutput(output);
    sendOhm(output);
    sendDBu(output);
}

void LimiterUiController::editWatt(int output, int watt)
{
    record(output)->setWatt(watt);
    refreshOutput(output);
    sendDBu(output);
}

void LimiterUiController::editReleaseTime(int output, int ms)
{
    record(output)->setReleaseTime(ms);
    refreshReleaseTime(output);
    sendReleaseTime(output);
}

// Each maximum or range is set before the value, because Qt clamps setValue to the current range
// and a larger new value would otherwise be cut to the old maximum. Values are rounded to whole
// numbers through valuescale::nearest for the integer widgets.
void LimiterUiController::refreshOutput(int output)
{
    const LimiterThresholdCalculator* r = record(output);
    const int maxVpk = valuescale::nearest(r->maxVpk());
    const int vpk = valuescale::nearest(r->vpk());
    for (const Widgets& w : m_widgets[output]) {
        {
            const QSignalBlocker block(w.vpkSlider);
            w.vpkSlider->setMaximum(maxVpk);
            w.vpkSlider->setValue(vpk);
        }
        for (QSpinBox* box : {w.vpkSpinBox, w.vpkLinkSpinBox}) {
            const QSignalBlocker block(box);
            box->setMaximum(maxVpk);
            box->setValue(vpk);
        }
        {
            const QSignalBlocker block(w.ohmSpinBox);
            w.ohmSpinBox->setValue(r->ohm());
        }
        {
            const QSignalBlocker block(w.wattSpinBox);
            w.wattSpinBox->setRange(valuescale::nearest(r->minWatt()), valuescale::nearest(r->maxWatt()));
            w.wattSpinBox->setValue(valuescale::nearest(r->watt()));
        }
        {
            const QSignalBlocker block(w.dBuSpinBox);
            w.dBuSpinBox->setMaximum(r->maxDbu());
            w.dBuSpinBox->setValue(r->dBu());
        }
    }
}

// Release time has its own refresh, so level edits leave these boxes untouched.
void LimiterUiController::refreshReleaseTime(int output)
{
    for (const Widgets& w : m_widgets[output]) {
        const QSignalBlocker block(w.releaseSpinBox);
        w.releaseSpinBox->setValue(record(output)->releaseTime());
    }
}

void LimiterUiController::sendOhm(int output)
{
    setSubjectFloat(key(output, "Ohm"), float(record(output)->ohm()));
}

void LimiterUiController::sendDBu(int output)
{
    setSubjectFloat(key(output, "dBu"), float(record(output)->dBu()));
}

// Release time is sent as an integer, while ohm and dBu are sent as floats.
void LimiterUiController::sendReleaseTime(int output)
{
    setSubjectInt(key(output, "ReleaseTime"), record(output)->releaseTime());
}
