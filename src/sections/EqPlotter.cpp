/*
 * Draws the response of each EQ band and their sum on a QCustomPlot, with one draggable marker and
 * one text label per band. The x axis is log10 of frequency and values use yAxis2. Graph 0 is the
 * sum and graph b+1 is band b. Each band setter stores the value in m_bands and calls refreshBand,
 * which recomputes that band's curve, replots the sum and moves the marker, except while a marker
 * drag is being reported. Dragging a marker does not change m_bands itself; it only informs the
 * controller.
 */
#include "sections/EqPlotter.h"

#include "mixer/data/IEqDataListener.h"
#include "sections/CurveLevels.h"
#include "sections/CurvePlotStyle.h"
#include "sections/QCPItemDragger.h"
#include "sections/QCPItemDraggerProcessor.h"
#include "sections/data/FreqsResponseItemApplier.h"

#include "qcustomplot.h"
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <cmath>

namespace {

// Keys are log10 of frequency, so this range spans 20 Hz to 20 kHz; marker limits and placeMarker
// clamp to it.
constexpr double kKeyMin = 1.301029995663981; // log10 20
constexpr double kKeyMax = 4.30102999566398;  // log10 20000
constexpr double kMarkerSize = 25.0;
constexpr double kLabelOffset = 30.0;
// Start frequencies by band index; the constructor copies them into m_bands.
constexpr int kStartFrequencies[EqPlotter::kBandCount] = {20,   50,   100,  250,   500,
                                                          1000, 2500, 5000, 10000, 20000};
// Pen and marker colours by band; the constructor derives each fill colour from these with alpha
// 50.
const QColor kBandColors[EqPlotter::kBandCount] = {
    {189, 127, 138}, {203, 45, 39},  {233, 254, 82}, {122, 251, 75}, {123, 251, 253},
    {94, 133, 247},  {227, 54, 247}, {233, 92, 41},  {231, 164, 76}, {176, 252, 154},
};

// Types whose marker moves freely in gain and whose label shows the gain: 0, 3 and 4.
bool hasGain(int filterType)
{
    return filterType == 0 || filterType == 3 || filterType == 4;
}

// Types drawn at 0 dB with the marker locked to that height. bandValueText names them Notch,
// AllPass, BandPass, HighPass and LowPass. A type in neither set leaves the lock as it was.
bool isGainless(int filterType)
{
    return filterType == 1 || filterType == 2 || (filterType >= 5 && filterType <= 7);
}

} // namespace

// m_context is created before connectMarkers uses it as the receiver. setupPlot must run first so
// that markers exist to connect. No band curve is computed here, so every curve stays flat at 0
// until a setter or refreshAll runs. updateLabels hides the labels, since m_labelsVisible starts
// false, and reports that state to the controller.
EqPlotter::EqPlotter(QCustomPlot* plot, IEqDataListener* controller)
    : m_plot(plot)
    , m_bands(kBandCount)
    , m_controller(controller)
    , m_pointCount(FrequencyGrid::kPointCount)
    , m_grid(FrequencyGrid::build())
    , m_bandCurves(kBandCount, QVector<double>(FrequencyGrid::kPointCount, 0.0))
    , m_sumCurve(FrequencyGrid::kPointCount, 0.0)
    , m_xoverSumCurve(FrequencyGrid::kPointCount, 0.0)
    , m_context(new QObject)
{
    for (int b = 0; b < kBandCount; ++b) {
        m_bands[b].frequency = kStartFrequencies[b];
        m_bandColors.append(kBandColors[b]);
        QColor fill = kBandColors[b];
        fill.setAlpha(50);
        m_bandFillColors.append(fill);
    }
    setupPlot();
    connectMarkers();
    updateLabels();
}

EqPlotter::~EqPlotter() = default;

void EqPlotter::setupPlot()
{
    CurvePlotStyle::apply(m_plot, -20.0, 20.0, kKeyMax);
    // The sum graph is added first so that it is graph 0; each band then gets graph b+1, which
    // computeBandCurve and replotSum rely on.
    QCPGraph* sum = m_plot->addGraph(m_plot->xAxis, m_plot->yAxis2);
    sum->setPen(QPen(Qt::white, 1, Qt::SolidLine));
    sum->setData(m_grid, m_sumCurve, true);
    for (int b = 0; b < kBandCount; ++b) {
        QCPGraph* graph = m_plot->addGraph(m_plot->xAxis, m_plot->yAxis2);
        graph->setPen(QPen(m_bandColors[b], 0.5));
        graph->setBrush(QBrush(m_bandFillColors[b], Qt::SolidPattern));
        graph->setData(m_grid, m_bandCurves[b], true);
    }
    createMarkers();
}

void EqPlotter::createMarkers()
{
    // The processor is created before the markers. Each marker is appended to its m_draggers in
    // band order, the same order as m_markers.
    m_markerProcessor.reset(new QCPItemDraggerProcessor(m_plot));
    for (int b = 0; b < kBandCount; ++b) {
        auto* marker = new QCPItemDragger(m_plot);
        marker->setShape(QCPItemDragger::dsCircle);
        marker->setPen(QPen(Qt::red));
        marker->setSize(kMarkerSize);
        marker->setBrush(QBrush(m_bandColors[b], Qt::SolidPattern));
        marker->position->setAxes(m_plot->xAxis, m_plot->yAxis2);
        // Markers show 1-based band numbers.
        marker->setText(b + 1);
        // Markers start at the band's start frequency and 0 dB.
        marker->position->setCoords(std::log10(double(m_bands[b].frequency)), 0.0);
        m_markerProcessor->m_draggers.append(marker);
        m_markers.append(marker);
        updateMarkerLimits(b);

        // The label rides on its marker: 30 pixels above or below it, in the window's font.
        auto* label = new QCPItemText(m_plot);
        label->setFont(m_plot->font());
        label->position->setParentAnchor(marker->position);
        label->position->setType(QCPItemPosition::ptAbsolute);
        label->position->setCoords(0.0, -kLabelOffset);
        // Hidden until updateLabel decides from the band's type and gain.
        label->setVisible(false);
        m_labels.append(label);
    }
}

void EqPlotter::connectMarkers()
{
    for (int b = 0; b < kBandCount; ++b) {
        // Each lambda captures its band index, so one handler serves all ten markers.
        QObject::connect(m_markers[b], &QCPItemDragger::positionChanged, m_context.get(),
                         [this, b](const QCPItemPosition* position) { onMarkerMoved(b, position); });
    }
    QObject::connect(m_markerProcessor.get(), &QCPItemDraggerProcessor::rightMouseDragged, m_context.get(),
                     [this](int band, double ratio) { onRightDrag(band, ratio); });
    // The Q at the start of a right drag is kept, so that onRightDrag measures each drag ratio
    // from a fixed start rather than from the Q the drag has already changed.
    QObject::connect(m_markerProcessor.get(), &QCPItemDraggerProcessor::beginRightButtonDragging,
                     m_context.get(), [this](int band) {
                         if (band >= 0 && band < kBandCount)
                             m_rightDragStartQ = m_bands[band].q;
                     });
    // Pixel limits and locks follow the plot's geometry.
    QObject::connect(m_plot, &QCustomPlot::afterLayout, m_context.get(), [this] {
        for (int b = 0; b < kBandCount; ++b) {
            updateMarkerLimits(b);
            updateMarkerLock(b);
        }
    });
}

void EqPlotter::updateMarkerLimits(int band)
{
    // The limits are fixed plot coordinates: the key range and -12 to 12 dB.
    m_markers[band]->setLimits(kKeyMin, kKeyMax, kMinGain, kMaxGain);
}

void EqPlotter::updateMarkerLock(int band)
{
    QCPItemDragger* marker = m_markers[band];
    const int type = m_bands[band].filterType;
    if (isGainless(type)) {
        // A gainless marker is held at the pixel row of 0 dB.
        marker->m_lockPixel.setY(m_plot->yAxis2->coordToPixel(0.0));
        marker->m_lockType = QCPItemDragger::LockToY;
    } else if (hasGain(type)) {
        marker->m_lockType = QCPItemDragger::NoLock;
    }
}

void EqPlotter::placeMarker(int band)
{
    // The lock is set first because the value chosen below depends on it.
    updateMarkerLock(band);
    // Placed by coordinates, so that a plot not laid out yet still gets its markers right.
    const EqPlotBand& b = m_bands[band];
    // For example, 10 Hz gives key 1.0, which is clamped to kKeyMin; a locked marker always gets
    // value 0.
    const double key = qBound(kKeyMin, std::log10(double(b.frequency)), kKeyMax);
    const double value = m_markers[band]->m_lockType & QCPItemDragger::LockToY
                             ? 0.0
                             : qBound(kMinGain, double(b.gain), kMaxGain);
    m_markers[band]->placeAtCoords(key, value);
}

void EqPlotter::onMarkerMoved(int band, const QCPItemPosition* position)
{
    // While this flag is set, setters called back by the controller recompute curves but
    // refreshBand skips placeMarker, so the marker being dragged is not moved under the mouse.
    m_dragging = true;
    updateMarkerLimits(band);
    updateMarkerLock(band);
    // Rounds to the nearest hertz: key 3.0 gives 1000.5 before truncation, that is 1000 Hz.
    const int frequency = int(std::pow(10.0, position->key()) + 0.5);
    const double gain = position->value();
    if (m_controller)
        m_controller->setFrequencyAndDBgain(band, frequency, gain, true);
    m_dragging = false;
}

// Maps Q linearly onto 0 to 1 of [qMin, qMax] and adds the drag ratio. For example, qMin 0.2, qMax
// 25 and start Q 0.7 give d of about 0.0202; a ratio of 0.1 gives f of 0.1202 and a new Q of about
// 3.18.
void EqPlotter::onRightDrag(int band, double ratio)
{
    if (band < 0 || band >= kBandCount)
        return;
    const double lo = m_bands[band].qMin;
    const double hi = m_bands[band].qMax;
    // A range with qMax not above qMin, or a NaN bound, is ignored.
    if (!(hi > lo))
        return;
    const double d = (m_rightDragStartQ - lo) / (hi - lo);
    const double f = qBound(0.0, d + ratio, 1.0);
    // Changes smaller than 0.00001 of the range are not sent.
    if (std::abs(f - d) < 0.00001)
        return;
    if (m_controller)
        m_controller->setQFactor(band, lo + (hi - lo) * f, true);
}

void EqPlotter::setBandType(int filterType, int band)
{
    EqPlotBand& b = m_bands[band];
    if (b.filterType == filterType)
        return;
    b.filterType = filterType;
    updateMarkerLock(band);
    // Gainless types drop any stored gain, so the curve and label show 0 dB.
    if (isGainless(filterType))
        b.gain = 0.0f;
    refreshBand(band);
}

void EqPlotter::setBandFrequency(int hz, int band)
{
    // Out-of-range values and unchanged values are both ignored.
    if (hz < kMinFrequency || hz > kMaxFrequency || m_bands[band].frequency == hz)
        return;
    m_bands[band].frequency = hz;
    refreshBand(band);
}

// Stored only; the bounds take effect at the next right drag and cause no redraw.
void EqPlotter::setBandQMax(double qMax, int band)
{
    m_bands[band].qMax = qMax;
}

void EqPlotter::setBandQMin(double qMin, int band)
{
    m_bands[band].qMin = qMin;
}

void EqPlotter::setBandQ(float q, int band)
{
    // The negated comparison also rejects NaN; infinity is rejected explicitly.
    if (!(q > 0.0f) || std::isinf(q) || m_bands[band].q == q)
        return;
    m_bands[band].q = q;
    refreshBand(band);
}

void EqPlotter::setBandGain(float dB, int band)
{
    if (std::isnan(dB))
        return;
    // Clamps into the plot's range, so 15 dB is stored and drawn as 12 dB.
    applyBandGain(qBound(float(kMinGain), dB, float(kMaxGain)), band);
}

// Does not clamp; only the equality check guards it.
void EqPlotter::applyBandGain(float dB, int band)
{
    if (m_bands[band].gain == dB)
        return;
    m_bands[band].gain = dB;
    refreshBand(band);
}

void EqPlotter::setBandEnabled(bool enabled, int band)
{
    if (m_bands[band].enabled == enabled)
        return;
    m_bands[band].enabled = enabled;
    // The band's own curve does not change; only the sum and the label colour do.
    replotSum();
    if (m_labelsVisible)
        updateLabel(band);
}

void EqPlotter::refreshAll()
{
    for (int b = 0; b < kBandCount; ++b)
        refreshBand(b);
}

// Each call replots the sum through computeBandCurve, so refreshAll recomputes the sum ten times;
// the queued replot collapses the redraws.
void EqPlotter::refreshBand(int band)
{
    if (m_labelsVisible)
        updateLabel(band);
    computeBandCurve(band);
    if (!m_dragging)
        placeMarker(band);
}

void EqPlotter::computeBandCurve(int band)
{
    const EqPlotBand& b = m_bands[band];
    FilterMath::Polynomial numerator;
    FilterMath::Polynomial denominator;
    // Computes the band's transfer polynomials, then evaluates them on the grid in
    // FrequencyGrid::curve.
    FilterMath::eqBand(b.filterType, float(b.frequency), b.q, b.gain, numerator, denominator);
    QVector<double> curve = FrequencyGrid::curve(m_grid, numerator, denominator);
    // Non-finite points are made finite before the curve is stored or drawn.
    CurveLevels::makeFinite(curve);
    m_bandCurves[band] = curve;
    m_plot->graph(band + 1)->setData(m_grid, curve, true);
    replotSum();
}

void EqPlotter::computeSumCurve()
{
    // Starts from the crossover curve when it is enabled, or from zero, and then adds every
    // enabled band point by point.
    for (int i = 0; i < m_pointCount; ++i)
        m_sumCurve[i] = m_xoverSumEnabled ? m_xoverSumCurve[i] : 0.0;
    for (int b = 0; b < kBandCount; ++b) {
        if (!m_bands[b].enabled)
            continue;
        const QVector<double>& curve = m_bandCurves[b];
        for (int i = 0; i < m_pointCount; ++i)
            m_sumCurve[i] += curve[i];
    }
}

void EqPlotter::replotSum()
{
    computeSumCurve();
    m_plot->graph(0)->setData(m_grid, m_sumCurve, true);
    // A queued replot runs once from the event loop, however many times it is requested before
    // then.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

QString EqPlotter::bandValueText(const EqPlotBand& band)
{
    // Types 0, 3 and 4 show their gain, for example "3.00dB". The gainless types show their name,
    // and any other type shows an empty string.
    switch (band.filterType) {
    case 0:
    case 3:
    case 4:
        return QString::number(double(band.gain), 'f', 2) + QStringLiteral("dB");
    case 1:
        return QStringLiteral("Notch");
    case 2:
        return QStringLiteral("AllPass");
    case 5:
        return QStringLiteral("BandPass");
    case 6:
        return QStringLiteral("HighPass");
    case 7:
        return QStringLiteral("LowPass");
    default:
        return QString();
    }
}

QString EqPlotter::labelText(const EqPlotBand& band)
{
    // For example, 1000 Hz, Q 0.7, type 0 and gain -3 give "1000Hz", "0.70Q" and "-3.00dB" on
    // three lines.
    return QStringLiteral("%1Hz\n%2Q\n%3")
        .arg(band.frequency)
        .arg(double(band.q), 0, 'f', 2)
        .arg(bandValueText(band));
}

void EqPlotter::updateLabel(int band)
{
    const EqPlotBand& b = m_bands[band];
    QCPItemText* label = m_labels[band];
    label->setText(labelText(b));
    // A disabled band's label turns red.
    label->setColor(b.enabled ? Qt::white : Qt::red);
    const bool gainless = isGainless(b.filterType);
    // A gain type at exactly 0 dB has no label. A negative gain puts the label 30 pixels below the
    // marker, for example at -3 dB.
    label->setVisible(gainless || b.gain != 0.0f);
    const bool below = !gainless && b.gain < 0.0f;
    label->position->setCoords(0.0, below ? kLabelOffset : -kLabelOffset);
    // The text grows away from the marker from there, so its lines stay clear of it.
    label->setPositionAlignment(Qt::AlignHCenter | (below ? Qt::AlignTop : Qt::AlignBottom));
}

void EqPlotter::updateLabels()
{
    if (m_labelsVisible) {
        for (int b = 0; b < kBandCount; ++b)
            updateLabel(b);
    } else {
        for (QCPItemText* label : qAsConst(m_labels))
            label->setVisible(false);
    }
    // The controller is told of the label state on each call, including the one from the
    // constructor.
    if (m_controller)
        m_controller->setTracerTextChecked(m_labelsVisible);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void EqPlotter::setLabelsVisible(bool visible)
{
    m_labelsVisible = visible;
    updateLabels();
}

void EqPlotter::setCrossoverSumEnabled(bool enabled)
{
    // Only stored; the sum changes at the next replotSum.
    m_xoverSumEnabled = enabled;
}

void EqPlotter::setCrossoverSum(const QVector<double>& curve)
{
    // Copies at most m_pointCount points; a shorter curve leaves the remaining points as they
    // were.
    const int n = std::min(m_pointCount, curve.size());
    for (int i = 0; i < n; ++i)
        m_xoverSumCurve[i] = curve[i];
    replotSum();
}

void EqPlotter::savePng()
{
    const QString fileName =
        QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save EQ PNG File"),
                                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                     QStringLiteral("PNG File(*.png);;All Files (*)"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    writePng(fileName);
}

bool EqPlotter::writePng(const QString& fileName)
{
    QFile file(fileName);
    // Opening the file checks that it can be written and reports the reason if it cannot; in
    // WriteOnly mode this also truncates an existing file.
    if (!file.open(QIODevice::WriteOnly)) {
        QMessageBox::information(nullptr, QStringLiteral("Unable to open file"), file.errorString(),
                                 QMessageBox::Ok);
        return false;
    }
    // Closed again so that QCustomPlot writes the file itself, at the widget's size with scale 1.0
    // and 96 dots per inch.
    file.close();
    return m_plot->savePng(fileName, m_plot->width(), m_plot->height(), 1.0, -1, 96);
}
