/*
 * Keeps the crossover widgets, the XOverData record, the plot and the subject store in step. A
 * widget edit calls setFilterType or setFrequency with send set. That call writes the record,
 * redraws the widgets and the plot, and writes the value to the store under an "XOverEdit<n>" key.
 * While the outputs are linked, it also repeats the edit on the output 2 twin (filter + 2). Calls
 * with send cleared only update the record and the view, and every refresh blocks widget signals
 * so that redrawing a widget never re-enters the setters.
 */
#include "sections/XOverUiController.h"

#include "sections/ValueScales.h"
#include "sections/XOverPlotter.h"
#include "sections/data/XOverData.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"
#include "ui_MixerWindow.h"

#include <QSignalBlocker>

namespace {

// Store key of one field of filter i; e.g. key(2, "frequency") gives "XOverEdit2frequency".
QString key(int i, const char* field)
{
    return QStringLiteral("XOverEdit%1").arg(i) + QLatin1String(field);
}

// Filters 0 and 1 belong to output 1; their twins on output 2 are 2 and 3.
bool isOutput1(int i)
{
    return i == 0 || i == 1;
}

} // namespace

XOverUiController::XOverUiController(Ui_MixerWindow* ui, XOverData* data)
    : m_ui(ui)
    , m_xoverData(data)
    , m_plotter(std::make_unique<XOverPlotter>(ui->xoverPlotWidget, data))
    , m_widgets{
          {ui->highPassOutput1TypeComboBox, ui->highPassOutput1SpinBox, ui->highPassOutput1FrequencySlider},
          {ui->lowPassOutput1TypeComboBox, ui->lowPassOutput1SpinBox, ui->lowPassOutput1FrequencySlider},
          {ui->highPassOutput2TypeComboBox, ui->highPassOutput2SpinBox, ui->highPassOutput2FrequencySlider},
          {ui->lowPassOutput2TypeComboBox, ui->lowPassOutput2SpinBox, ui->lowPassOutput2FrequencySlider}}
{
    // The plot reports marker moves to this object as its controller.
    m_plotter->setController(this);
    // Only the high-pass spin boxes get "OFF", which Qt shows while the value sits at the spin box
    // minimum.
    m_ui->highPassOutput1SpinBox->setSpecialValueText(QStringLiteral("OFF"));
    m_ui->highPassOutput2SpinBox->setSpecialValueText(QStringLiteral("OFF"));
    for (int i = 0; i < kFilterCount; ++i)
        connectWidgets(i);
}

XOverUiController::~XOverUiController() = default;

void XOverUiController::connectWidgets(int i)
{
    const Widgets& w = m_widgets[i];
    // Each widget is its connection's context, so the connection ends with the widget; every user
    // edit is sent to the store.
    QObject::connect(w.type, qOverload<int>(&QComboBox::currentIndexChanged), w.type,
                     [this, i](int type) { setFilterType(i, type, true); });
    QObject::connect(w.frequency, qOverload<int>(&QSpinBox::valueChanged), w.frequency,
                     [this, i](int hz) { setFrequency(i, hz, true); });
    // The slider works in log positions, converted to hertz with valuescale::fromLogPosition
    // before use.
    QObject::connect(w.slider, &QSlider::valueChanged, w.slider, [this, i](int position) {
        setFrequency(i, valuescale::fromLogPosition(position), true);
    });
}

void XOverUiController::setSumListener(IXOverSumListener* listener)
{
    m_plotter->setSumListener(listener);
}

void XOverUiController::updateUi()
{
    // Per filter the plot is refreshed first, then the widgets; the link state comes last, so a
    // linked output 2 is overwritten by output 1 and its widgets are disabled.
    for (int i = 0; i < kFilterCount; ++i) {
        m_plotter->refreshFilter(i);
        refreshType(i);
        refreshFrequency(i);
        refreshSlider(i);
    }
    onOutputLinkChanged(isOutputLinked());
}

// Input linking has no effect on the crossover page.
void XOverUiController::onInputLinkChanged(bool) {}

void XOverUiController::onOutputLinkChanged(bool on)
{
    // Output 2's widgets (filters 2 and 3) are locked while linked and unlocked when the link goes
    // off; unlinking leaves output 2's values as they are.
    for (int i = 2; i < kFilterCount; ++i) {
        m_widgets[i].type->setEnabled(!on);
        m_widgets[i].frequency->setEnabled(!on);
        m_widgets[i].slider->setEnabled(!on);
    }
    if (on) {
        m_xoverData->copyOutput1ToOutput2();
        // Output 2's copied values go straight to the store, not through the send helpers; without
        // a store the widgets are still refreshed.
        SubjectStore* store = uiDataPathStore();
        for (int i = 2; i < kFilterCount; ++i) {
            if (store) {
                store->setIntValue(key(i, "filterType"), m_xoverData->filterType(i));
                store->setIntValue(key(i, "frequency"), m_xoverData->frequency(i));
                store->setUIntValue(key(i, "isSumEnable"), m_xoverData->isSumEnable(i) ? 1u : 0u);
            }
            refreshType(i);
            refreshFrequency(i);
            refreshSlider(i);
        }
    }
    // The plot learns the link state only after the record holds the copied values.
    m_plotter->setOutputLinked(on);
}

void XOverUiController::setFilterType(int i, int type, bool send)
{
    if (i < 0 || i >= kFilterCount)
        return;
    m_xoverData->setFilterType(i, type);
    refreshType(i);
    m_plotter->refreshFilter(i);
    // With send false there is no store write and no repeat on the twin.
    if (!send)
        return;
    sendFilterType(i);
    // Only an edit of output 1 while linked repeats on output 2; the twin takes the value read
    // back from the record, not the argument.
    if (!isOutput1(i) || !isOutputLinked())
        return;
    const int twin = i + 2;
    m_xoverData->setFilterType(twin, m_xoverData->filterType(i));
    refreshType(twin);
    m_plotter->refreshFilter(twin);
    sendFilterType(twin);
}

void XOverUiController::setFrequency(int i, int hz, bool send)
{
    if (i < 0 || i >= kFilterCount)
        return;
    m_xoverData->setFrequency(i, hz);
    refreshFrequency(i);
    refreshSlider(i);
    m_plotter->refreshFilter(i);
    if (!send)
        return;
    sendFrequency(i);
    // Each frequency write also writes the filter's sum flag.
    sendIsSumEnable(i);
    if (!isOutput1(i) || !isOutputLinked())
        return;
    const int twin = i + 2;
    m_xoverData->setFrequency(twin, m_xoverData->frequency(i));
    refreshFrequency(twin);
    refreshSlider(twin);
    m_plotter->refreshFilter(twin);
    sendFrequency(twin);
    sendIsSumEnable(twin);
}

void XOverUiController::setIsSumEnable(int i, bool on, bool send)
{
    if (i < 0 || i >= kFilterCount)
        return;
    // The sum flag is never repeated on output 2, linked or not.
    m_xoverData->setIsSumEnable(i, on);
    m_plotter->refreshFilter(i);
    if (send)
        sendIsSumEnable(i);
}

void XOverUiController::refreshType(int i)
{
    QComboBox* box = m_widgets[i].type;
    // Returns early when the combo box already shows the record's type.
    if (box->currentIndex() == m_xoverData->filterType(i))
        return;
    // Blocked so that setting the index does not fire currentIndexChanged and call setFilterType
    // again.
    const QSignalBlocker block(box);
    box->setCurrentIndex(m_xoverData->filterType(i));
}

void XOverUiController::refreshFrequency(int i)
{
    QSpinBox* box = m_widgets[i].frequency;
    const int hz = m_xoverData->frequency(i);
    const QSignalBlocker block(box);
    // At or above XOverData::kLowPassOff the value is shown without the " Hz" suffix.
    box->setSuffix(hz >= XOverData::kLowPassOff ? QString() : QStringLiteral(" Hz"));
    box->setValue(hz);
}

void XOverUiController::refreshSlider(int i)
{
    QSlider* slider = m_widgets[i].slider;
    // Blocked so that moving the slider does not call setFrequency again.
    const QSignalBlocker block(slider);
    slider->setValue(valuescale::logPosition(m_xoverData->frequency(i)));
}

// The send helpers read the value back from the record rather than taking it as an argument.
void XOverUiController::sendFilterType(int i)
{
    setSubjectInt(key(i, "filterType"), m_xoverData->filterType(i));
}

void XOverUiController::sendFrequency(int i)
{
    setSubjectInt(key(i, "frequency"), m_xoverData->frequency(i));
}

void XOverUiController::sendIsSumEnable(int i)
{
    setSubjectUInt(key(i, "isSumEnable"), m_xoverData->isSumEnable(i) ? 1u : 0u);
}
