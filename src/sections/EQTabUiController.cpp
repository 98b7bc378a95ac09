/*
 * Keeps one EQ page's widgets and curve plot in step with an EqTabParameters record and sends
 * changes through the subject setters. Each widget signal calls a listener operation with send
 * true. That operation writes the record and calls refreshAll, which rewrites every widget with
 * its signals blocked so that a refresh never comes back as an edit. It then sends the changed
 * keys and, when a twin is set and linked, repeats itself on the twin. Keys come from the
 * EqParameterGroup when one is given, otherwise from the page name. init builds the plotter that
 * setXOverSum and the tracer and save buttons use.
 */
#include "sections/EQTabUiController.h"

#include "mainwindow/widgets/IWindowsManager.h"
#include "sections/EqPlotter.h"
#include "sections/EqTabWidgets.h"
#include "sections/Logging.h"
#include "sections/WindowsManagerAccess.h"
#include "sections/data/EqTabParameters.h"
#include "store/ParameterGroups.h"
#include "store/SubjectSetters.h"

#include "qcustomplot.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// This is ln 10, used to turn the natural log in frequencyToSlider into log10.
constexpr double kLn10 = 2.302585092994046;
// Frequency slider positions are log10 Hz times 100000: 1000 Hz is about 300000, and 20000 Hz is
// about 430103.
constexpr double kFrequencySliderScale = 100000.0;
// Gain slider positions are hundredths of a dB, so 2.5 dB is position 250.
constexpr int kGainSliderScale = 100;

// Indexed by filter type value, so the order has to match those values, as kTypeImages[Bell]
// shows.
const char* const kTypeImages[] = {
    "filterBell.png",      "filterNotch.png",    "filterAllPass.png",  "filterLowShelf.png",
    "filterHighShelf.png", "filterBandPass.png", "filterHighPass.png", "filterLowPass.png",
};

// A type outside the array falls back to the Bell image rather than indexing past the end.
QString typeImage(int type)
{
    if (type < 0 || type >= int(sizeof(kTypeImages) / sizeof(kTypeImages[0])))
        return QString::fromLatin1(kTypeImages[Bell]);
    return QString::fromLatin1(kTypeImages[type]);
}

// Only these types have a gain; applyBandOnRule switches a band off at 0 dB for these types alone.
bool typeHasGain(int type)
{
    return type == Bell || type == LowShelf || type == HighShelf;
}

// A slider position for a value as a unit sent it: NaN gives 0, a value beyond an int's
// range the nearest end.
int sliderPosition(double value)
{
    // This check comes before the clamp, which would pass NaN through unchanged. A value of 1e12
    // gives the largest int.
    if (std::isnan(value))
        return 0;
    return int(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Writes with the slider's signals blocked, so a refresh is not taken as a user edit. setRange
// comes first so the new value is not clamped to the old range.
void setSliderRangeAndValue(QSlider* slider, int minimum, int maximum, int value)
{
    const QSignalBlocker blocker(slider);
    if (slider->minimum() != minimum || slider->maximum() != maximum)
        slider->setRange(minimum, maximum);
    if (slider->value() != value)
        slider->setValue(value);
}

void setSliderValue(QSlider* slider, int value)
{
    const QSignalBlocker blocker(slider);
    if (slider->value() != value)
        slider->setValue(value);
}

// Uses the same pattern for a double spin box: signals are blocked and the value is written only
// when it differs.
void setSpinValue(QDoubleSpinBox* spinBox, double value)
{
    const QSignalBlocker blocker(spinBox);
    if (spinBox->value() != value)
        spinBox->setValue(value);
}

void setComboIndex(QComboBox* comboBox, int index)
{
    const QSignalBlocker blocker(comboBox);
    if (comboBox->currentIndex() != index)
        comboBox->setCurrentIndex(index);
}

// Because signals are blocked, refreshing a sum or select button does not re-enter setIsSumEnable
// or selectBand.
void setButtonChecked(QAbstractButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    if (button->isChecked() != checked)
        button->setChecked(checked);
}

// Builds debug text for a widget: its title, parent, left layout margin (-99 without a layout) and
// every geometry, for logging in openEqWindow.
QString widgetDump(const char* what, const QWidget* widget)
{
    QString text;
    QDebug debug(&text);
    QLayout* layout = widget->layout();
    debug << what << widget->windowTitle() << widget->parentWidget() << "margin"
          << (layout ? layout->contentsMargins().left() : -99) << "geometry" << widget->geometry()
          << "frameGeometry" << widget->frameGeometry() << "normalGeometry" << widget->normalGeometry()
          << "frameSize" << widget->frameSize() << "pos" << widget->pos() << "size" << widget->size()
          << widget->width() << widget->height() << "rect" << widget->rect() << "childrenRect"
          << widget->childrenRect();
    return text;
}

} // namespace

// Only the connection context is created here; the widgets are prepared and the plotter is built
// in init.
EQTabUiController::EQTabUiController(const QString& name, EqTabWidgets* widgets, EqTabParameters* parameters,
                                     EqParameterGroup* eqGroup)
    : m_name(name)
    , m_widgets(widgets)
    , m_parameters(parameters)
    , m_eqGroup(eqGroup)
    , m_context(new QObject)
{}

// The plot goes before its markers' connections context; both before the form.
EQTabUiController::~EQTabUiController() = default;

// For example, 1000 Hz gives about 300000; the int cast truncates.
int EQTabUiController::frequencyToSlider(int hz)
{
    // A unit may report 0 Hz (or less): that is the slider's bottom, not log(0).
    return int(std::log(double(std::max(hz, 1))) / kLn10 * kFrequencySliderScale);
}

// This is the inverse of frequencyToSlider, rounded to whole Hz: 430103 gives 20000, and 0 gives
// 1.
int EQTabUiController::sliderToFrequency(int value)
{
    return int(std::pow(10.0, value / kFrequencySliderScale) + 0.5);
}

// For these units the delay slider moves in whole units; every other unit uses steps of
// 1/m_delaySliderScale.
bool EQTabUiController::isDelaySliderUnscaled(int unit)
{
    return unit == Inches || unit == Mils || unit == Millimeters;
}

// The widgets are connected only after the plotter exists, since handlers use it. The sum buttons
// are then checked from the record with their signals blocked, so nothing is sent.
void EQTabUiController::init()
{
    m_widgets->prepare();
    m_plotter = std::make_unique<EqPlotter>(m_widgets->plotWidget, this);
    connectWidgets();
    for (int b = 0; b < kBandCount; ++b)
        setButtonChecked(m_widgets->enableSumButtons[b], m_parameters->isSumEnable(b));
}

// True for a page that is linked but has no twin of its own to drive; on such a page the gain
// widgets stay disabled.
bool EQTabUiController::isLinkedTwin() const
{
    return m_isLinked && !m_twin;
}

// ---- listener operations -------------------------------------------------------------

void EQTabUiController::setFilterType(int band, int type, bool send)
{
    // The band is selected first so that refreshAll shows the band being edited.
    m_parameters->setSelectedBand(band);
    m_parameters->setFilterType(band, type);
    refreshAll();
    if (!send)
        return;
    sendFilterType(band);
    sendQFactor(band);
    sendDBgain(band);
    // The twin is called with send true, so it sends under its own keys; a page with no twin of
    // its own ends the repetition there.
    if (twinFollows())
        m_twin->setFilterType(band, type, true);
}

void EQTabUiController::setFrequency(int band, double hz, bool send)
{
    m_parameters->setSelectedBand(band);
    // The record keeps whole Hz, so 1000.7 is stored as 1000.
    m_parameters->setFrequency(band, int(hz));
    refreshAll();
    if (!send)
        return;
    sendFrequency(band);
    if (twinFollows())
        m_twin->setFrequency(band, hz, true);
}

void EQTabUiController::setQFactor(int band, double q, bool send)
{
    m_parameters->setSelectedBand(band);
    m_parameters->setQFactor(band, q);
    refreshAll();
    if (!send)
        return;
    sendQFactor(band);
    if (twinFollows())
        m_twin->setQFactor(band, q, true);
}

void EQTabUiController::setDBgain(int band, double dB, bool send)
{
    m_parameters->setSelectedBand(band);
    // An unchanged gain skips the store and the refresh. When it comes from the unit it is then
    // ignored; when it comes from the user it is still sent and the band rule is still applied.
    if (dB == m_parameters->dBgain(band)) {
        if (!send)
            return;
    } else {
        m_parameters->setDBgain(band, dB);
        refreshAll();
        if (!send) {
            // A gain from the unit switches its band on, or off at 0 dB; the switch is sent.
            if (dB != 0.0 && !m_parameters->isSumEnable(band))
                setIsSumEnable(band, true, true);
            else if (dB == 0.0 && m_parameters->isSumEnable(band))
                setIsSumEnable(band, false, true);
            return;
        }
    }
    sendDBgain(band);
    applyBandOnRule(band, dB);
    if (twinFollows())
        m_twin->setDBgain(band, dB, true);
}

// Any nonzero gain switches its band on. A gain of 0 dB switches the band off only for Bell and
// shelf types, so a high-pass band edited to 0 dB stays on. This differs from the unit path in
// setDBgain, which switches off at 0 dB for any type.
void EQTabUiController::applyBandOnRule(int band, double dB)
{
    if (dB != 0.0 && !m_parameters->isSumEnable(band))
        setIsSumEnable(band, true, true);
    else if (dB == 0.0 && m_parameters->isSumEnable(band) && typeHasGain(m_parameters->filterType(band)))
        setIsSumEnable(band, false, true);
}

// Both values are stored before the single refreshAll, so the widgets and plot never show the new
// frequency with the old gain.
void EQTabUiController::setFrequencyAndDBgain(int band, double hz, double dB, bool send)
{
    m_parameters->setSelectedBand(band);
    m_parameters->setFrequency(band, int(hz));
    m_parameters->setDBgain(band, dB);
    refreshAll();
    if (!send)
        return;
    sendFrequency(band);
    sendDBgain(band);
    applyBandOnRule(band, dB);
    // The twin gets two separate calls, and each one sends its own key.
    if (twinFollows()) {
        m_twin->setFrequency(band, hz, true);
        m_twin->setDBgain(band, dB, true);
    }
}

void EQTabUiController::setIsSumEnable(int band, bool on, bool send)
{
    m_parameters->setSelectedBand(band);
    m_parameters->setIsSumEnable(band, on);
    refreshAll();
    if (!send)
        return;
    sendIsSumEnable(band);
    if (twinFollows())
        m_twin->setIsSumEnable(band, on, true);
}

// The selection is only shown, never sent; a linked twin shows the same band.
void EQTabUiController::selectBand(int band)
{
    m_parameters->setSelectedBand(band);
    refreshAll();
    if (twinFollows())
        m_twin->selectBand(band);
}

void EQTabUiController::setDelay(double value, int unit, bool send)
{
    m_parameters->setDelay(value, unit);
    refreshAll();
    if (!send)
        return;
    // This sends the record's delay(), while refreshDelay shows the value converted to the
    // selected unit.
    sendDelay();
    if (twinFollows())
        m_twin->setDelay(value, unit, true);
}

// Only the unit used for display changes; nothing is sent.
void EQTabUiController::setDelayType(int unit)
{
    m_parameters->setDelayType(unit);
    refreshAll();
    if (twinFollows())
        m_twin->setDelayType(unit);
}

void EQTabUiController::setBandwidthMode(bool on)
{
    m_parameters->setBandwidthMode(on);
    refreshAll();
    if (twinFollows())
        m_twin->setBandwidthMode(on);
}

void EQTabUiController::setTracerTextChecked(bool checked)
{
    setButtonChecked(m_widgets->tracerTextButton, checked);
}

void EQTabUiController::setXOverSum(const QVector<double>& curve)
{
    m_plotter->setCrossoverSumEnabled(true);
    m_plotter->setCrossoverSum(curve);
}

void EQTabUiController::setWidgetsDisabled(bool disabled)
{
    const bool enabled = !disabled;
    QWidget* const widgets[] = {
        m_widgets->typeComboBox,      m_widgets->plotWidget,    m_widgets->frequencySpinBox,
        m_widgets->frequencySlider,   m_widgets->qValueSpinBox, m_widgets->qValueSlider,
        m_widgets->qAndBWButton,      m_widgets->delaySpinBox,  m_widgets->delaySlider,
        m_widgets->delayTypeComboBox,
    };
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
    // The gain stays disabled for a band type without gain.
    const bool gainEnabled = enabled && !isLinkedTwin() && m_parameters->hasGain();
    // The gain widgets follow the same rule as in refreshGain, so a later refresh does not change
    // them back.
    m_widgets->gainSpinBox->setEnabled(gainEnabled);
    m_widgets->gainSlider->setEnabled(gainEnabled);
    for (QAbstractButton* button : qAsConst(m_widgets->enableSumButtons))
        button->setEnabled(enabled);
}

// ---- sends ---------------------------------------------------------------------------

QString EQTabUiController::bandKey(int band, const char* field) const
{
    // For example, name InputEQ1, band 3 and field frequency give InputEQ1Edit3frequency.
    return m_name + QStringLiteral("Edit") + QString::number(band) + QLatin1String(field);
}

void EQTabUiController::sendFilterType(int band)
{
    // When a group is given, its per-band key is used; band indexes the group's bands directly, so
    // it has to be a valid index.
    const QString key =
        m_eqGroup ? m_eqGroup->bands[size_t(band)].filterType->key() : bandKey(band, "filterType");
    setSubjectInt(key, m_parameters->filterType(band));
}

void EQTabUiController::sendFrequency(int band)
{
    const QString key =
        m_eqGroup ? m_eqGroup->bands[size_t(band)].frequency->key() : bandKey(band, "frequency");
    setSubjectInt(key, m_parameters->frequency(band));
}

void EQTabUiController::sendQFactor(int band)
{
    const QString key = m_eqGroup ? m_eqGroup->bands[size_t(band)].qFactor->key() : bandKey(band, "qFactor");
    // The Q factor is sent as a float, so the unit receives single precision.
    setSubjectFloat(key, float(m_parameters->qFactor(band)));
}

void EQTabUiController::sendDBgain(int band)
{
    const QString key = m_eqGroup ? m_eqGroup->bands[size_t(band)].dBgain->key() : bandKey(band, "dBgain");
    const float value = float(m_parameters->dBgain(band));
    qCDebug(lcSections).noquote() << "EQTabUiController::sendDBgain()" << key << value;
    setSubjectFloat(key, value);
}

void EQTabUiController::sendIsSumEnable(int band)
{
    const QString key =
        m_eqGroup ? m_eqGroup->bands[size_t(band)].isSumEnable->key() : bandKey(band, "isSumEnable");
    // The switch is sent as 1 for on and 0 for off.
    setSubjectUInt(key, m_parameters->isSumEnable(band) ? 1u : 0u);
}

void EQTabUiController::sendDelay()
{
    // A page has one delay, keyed as the name plus Delay when there is no group.
    const QString key = m_eqGroup ? m_eqGroup->delay->key() : m_name + QStringLiteral("Delay");
    setSubjectFloat(key, float(m_parameters->delay()));
}

// ---- widget handlers -----------------------------------------------------------------

void EQTabUiController::connectWidgets()
{
    EqTabWidgets* w = m_widgets;
    QObject* context = m_context.get();
    // Every connection is tied to m_context, so destroying the controller disconnects all
    // handlers. Each handler reads the selected band at the moment its signal fires.
    QObject::connect(w->typeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), context,
                     [this](int i) { setFilterType(m_parameters->selectedBand(), i, true); });
    QObject::connect(w->frequencySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), context,
                     [this](int v) { setFrequency(m_parameters->selectedBand(), v, true); });
    // Slider positions are scaled log10 Hz; sliderToFrequency turns them back, so 430103 gives
    // 20000 Hz.
    QObject::connect(w->frequencySlider, &QSlider::valueChanged, context, [this](int v) {
        setFrequency(m_parameters->selectedBand(), sliderToFrequency(v), true);
    });
    QObject::connect(w->qValueSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), context,
                     [this](double v) { onQValueEdited(v); });
    // Q slider positions are values times m_qSliderScale, so 15000 gives 1.5.
    QObject::connect(w->qValueSlider, &QSlider::valueChanged, context,
                     [this](int v) { onQValueEdited(double(v) / m_qSliderScale); });
    QObject::connect(w->gainSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), context,
                     [this](double v) { setDBgain(m_parameters->selectedBand(), v, true); });
    // For example, position -350 gives -3.5 dB.
    QObject::connect(w->gainSlider, &QSlider::valueChanged, context, [this](int v) {
        setDBgain(m_parameters->selectedBand(), double(v) / kGainSliderScale, true);
    });
    QObject::connect(w->delayTypeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), context,
                     [this](int i) { setDelayType(i); });
    // The spin box value is in the selected delay unit and is stored with that unit.
    QObject::connect(w->delaySpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), context,
                     [this](double v) { setDelay(v, m_parameters->delayType(), true); });
    QObject::connect(w->delaySlider, &QSlider::valueChanged, context,
                     [this](int v) { onDelaySliderMoved(v); });
    QObject::connect(w->qAndBWButton, &QAbstractButton::clicked, context,
                     [this](bool on) { setBandwidthMode(on); });
    QObject::connect(w->tracerTextButton, &QAbstractButton::clicked, context,
                     [this](bool on) { m_plotter->setLabelsVisible(on); });
    QObject::connect(w->saveEQPNGButton, &QAbstractButton::clicked, context,
                     [this] { m_plotter->savePng(); });
    QObject::connect(w->gotoEQWindowButton, &QAbstractButton::clicked, context, [this] { openEqWindow(); });
    connectBandButtons();
}

void EQTabUiController::connectBandButtons()
{
    QObject* context = m_context.get();
    for (int b = 0; b < kBandCount; ++b) {
        // toggled also fires for changes made in code, which is why the refreshes check these
        // buttons with signals blocked.
        QObject::connect(m_widgets->enableSumButtons[b], &QAbstractButton::toggled, context,
                         [this, b](bool on) { setIsSumEnable(b, on, true); });
        // Only checking a button counts; the unchecking that the exclusive group applies to the
        // previous button is ignored.
        QObject::connect(m_widgets->editButtons[b], &QAbstractButton::toggled, context, [this, b](bool on) {
            if (on)
                selectBand(b);
        });
    }
}

// In bandwidth mode the edited value is a bandwidth. The Q that the record holds after
// setBandwidth is what setQFactor stores, shows and sends, so a bandwidth edit goes out as a Q
// factor.
void EQTabUiController::onQValueEdited(double value)
{
    const int band = m_parameters->selectedBand();
    if (m_parameters->isBandwidth())
        m_parameters->setBandwidth(band, value);
    else
        m_parameters->setQFactor(band, value);
    setQFactor(band, m_parameters->qFactor(band), true);
}

// For example, with a scaled unit and a scale of 1000, position 2500 gives 2.5; in inches, mils or
// millimeters, position 25 stays 25.
void EQTabUiController::onDelaySliderMoved(int value)
{
    const int unit = m_parameters->delayType();
    const double shown = isDelaySliderUnscaled(unit) ? double(value) : double(value) / m_delaySliderScale;
    setDelay(shown, unit, true);
}

// The plot's and its parent's geometries are logged before the window opens; without a window
// manager nothing opens.
void EQTabUiController::openEqWindow()
{
    QCustomPlot* plot = m_widgets->plotWidget;
    qCDebug(lcSections).noquote() << widgetDump("EQ plot", plot);
    if (QWidget* parent = plot->parentWidget())
        qCDebug(lcSections).noquote() << widgetDump("EQ plot parent", parent);
    IWindowsManager* windowsManager = eqWindowsManager();
    if (!windowsManager) {
        qCDebug(lcSections) << "EQTabUiController::openEqWindow(): no window manager";
        return;
    }
    windowsManager->showEqWindow(m_plotter.get());
}

// ---- refresh -------------------------------------------------------------------------

void EQTabUiController::refreshAll()
{
    // The plot is refreshed first, then each widget group; every widget step writes only what
    // differs, with signals blocked.
    refreshPlot();
    refreshType();
    refreshFrequency();
    refreshQ();
    refreshGain();
    refreshBandButtons();
    refreshDelay();
}

void EQTabUiController::refreshPlot()
{
    EqPlotter* plotter = m_plotter.get();
    // refreshAll can run before init builds the plotter; in that case only the widgets are
    // updated.
    if (!plotter)
        return;
    for (int b = 0; b < kBandCount; ++b) {
        plotter->setBandType(m_parameters->filterType(b), b);
        plotter->setBandFrequency(m_parameters->frequency(b), b);
        plotter->setBandQMax(m_parameters->qValueMax(b), b);
        plotter->setBandQMin(m_parameters->qValueMin(b), b);
        // The plotter receives Q and gain as floats.
        plotter->setBandQ(float(m_parameters->qFactor(b)), b);
        plotter->setBandGain(float(m_parameters->dBgain(b)), b);
        plotter->setBandEnabled(m_parameters->isSumEnable(b), b);
    }
}

void EQTabUiController::refreshType()
{
    const int type = m_parameters->filterType(m_parameters->selectedBand());
    setComboIndex(m_widgets->typeComboBox, type);
    const QString styleSheet =
        QStringLiteral("background-image: url(:/images/") + typeImage(type) + QLatin1Char(')');
    if (m_widgets->typeLabel->styleSheet() != styleSheet)
        m_widgets->typeLabel->setStyleSheet(styleSheet);
}

void EQTabUiController::refreshFrequency()
{
    const int hz = m_parameters->frequency(m_parameters->selectedBand());
    setSliderValue(m_widgets->frequencySlider, frequencyToSlider(hz));
    QSpinBox* spinBox = m_widgets->frequencySpinBox;
    const QSignalBlocker blocker(spinBox);
    if (spinBox->value() != hz)
        spinBox->setValue(hz);
}

void EQTabUiController::refreshQ()
{
    const int band = m_parameters->selectedBand();
    double minimum;
    double maximum;
    double value;
    QString suffix;
    // In bandwidth mode both Q widgets show the bandwidth limits, value and suffix instead of the
    // Q factor's.
    if (m_parameters->isBandwidth()) {
        minimum = m_parameters->bandwidthMinimum();
        maximum = m_parameters->bandwidthMaximum();
        value = m_parameters->bandwidth(band);
        suffix = m_parameters->bandwidthSuffix(band);
    } else {
        minimum = m_parameters->qValueMin(band);
        maximum = m_parameters->qValueMax(band);
        value = m_parameters->qFactor(band);
        suffix = m_parameters->qSuffix(band);
    }
    const int scale = m_qSliderScale;
    // For example, a Q range of 0.1 to 20 at scale 10000 gives slider positions 1000 to 200000.
    setSliderRangeAndValue(m_widgets->qValueSlider, sliderPosition(minimum * scale),
                           sliderPosition(maximum * scale), sliderPosition(value * scale));

    QDoubleSpinBox* spinBox = m_widgets->qValueSpinBox;
    const QSignalBlocker blocker(spinBox);
    // All four are written together when any one differs; setRange comes before setValue so the
    // value is not clamped to the old range.
    if (spinBox->minimum() != minimum || spinBox->maximum() != maximum || spinBox->value() != value ||
        spinBox->suffix() != suffix) {
        spinBox->setRange(minimum, maximum);
        spinBox->setValue(value);
        spinBox->setSuffix(suffix);
    }
    setButtonChecked(m_widgets->qAndBWButton, m_parameters->isBandwidth());
}

void EQTabUiController::refreshGain()
{
    const double dB = m_parameters->dBgain(m_parameters->selectedBand());
    // The gain widgets are disabled on a linked twin and for a type without gain.
    const bool enabled = !isLinkedTwin() && m_parameters->hasGain();
    if (m_widgets->gainSlider->isEnabled() != enabled)
        m_widgets->gainSlider->setEnabled(enabled);
    setSliderValue(m_widgets->gainSlider, sliderPosition(dB * kGainSliderScale));
    if (m_widgets->gainSpinBox->isEnabled() != enabled)
        m_widgets->gainSpinBox->setEnabled(enabled);
    setSpinValue(m_widgets->gainSpinBox, dB);
}

void EQTabUiController::refreshBandButtons()
{
    for (int b = 0; b < kBandCount; ++b)
        setButtonChecked(m_widgets->enableSumButtons[b], m_parameters->isSumEnable(b));
    const int selected = m_parameters->selectedBand();
    // The select buttons are exclusive: checking the selected one unchecks the others.
    if (selected >= 0 && selected < kBandCount)
        setButtonChecked(m_widgets->editButtons[selected], true);
    for (int b = 0; b < kBandCount; ++b) {
        if (b != selected)
            setButtonChecked(m_widgets->editButtons[b], false);
    }
}

// Returns 1 for the unscaled units, otherwise m_delaySliderScale; onDelaySliderMoved divides by
// the same factor.
int EQTabUiController::delaySliderScale() const
{
    return isDelaySliderUnscaled(m_parameters->delayType()) ? 1 : m_delaySliderScale;
}

void EQTabUiController::refreshDelay()
{
    // The range and value are in the selected unit. The spin box's signals are blocked only inside
    // the following block.
    const double minimum = m_parameters->minimumDelayInUnit();
    const double maximum = m_parameters->maximumDelayInUnit();
    const double value = m_parameters->delayInUnit();
    QDoubleSpinBox* spinBox = m_widgets->delaySpinBox;
    {
        const QSignalBlocker blocker(spinBox);
        if (spinBox->minimum() != minimum || spinBox->maximum() != maximum)
            spinBox->setRange(minimum, maximum);
        if (spinBox->value() != value)
            spinBox->setValue(value);
    }
    const int scale = delaySliderScale();
    // For example, a range of 0 to 20 at scale 1000 gives slider positions 0 to 20000.
    setSliderRangeAndValue(m_widgets->delaySlider, sliderPosition(minimum * scale),
                           sliderPosition(maximum * scale), sliderPosition(value * scale));
    setComboIndex(m_widgets->delayTypeComboBox, m_parameters->delayType());
}
