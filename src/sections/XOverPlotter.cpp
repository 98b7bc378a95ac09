/*
 * Draws the crossover response of two outputs and gives each filter a marker. Output 1 sums
 * filters 0 and 1, and output 2 sums filters 2 and 3; the even filters are high-pass. Data flows
 * from XOverData through refreshFilter into per-filter curves, then the output sums, their graphs
 * and the sum listener. A marker drag goes the other way as a setFrequency call on the controller.
 */
#include "sections/XOverPlotter.h"

#include "mixer/data/IXOverDataListener.h"
#include "sections/CurveLevels.h"
#include "sections/CurvePlotStyle.h"
#include "sections/IXOverSumListener.h"
#include "sections/QCPItemDragger.h"
#include "sections/QCPItemDraggerProcessor.h"
#include "sections/data/FreqsResponseItemApplier.h"
#include "sections/data/XOverData.h"

#include "qcustomplot.h"
#include <cmath>

namespace {

// The value range of the plot. The baseline and the marker limits use it too.
constexpr double kMinValue = -50.0;
constexpr double kMaxValue = 10.0;
constexpr double kUpperRowValue = 2.0;
constexpr double kLowerRowValue = 0.0;
const QColor kOutput1Color(200, 100, 100);
const QColor kOutput2Color(233, 254, 82);

// Filters 0 and 2 are high-pass, and filters 0 and 1 belong to output 1.
bool isHighPass(int filter)
{
    return filter == 0 || filter == 2;
}

bool isOutput1(int filter)
{
    return filter < 2;
}

} // namespace

XOverPlotter::XOverPlotter(QCustomPlot* plot, XOverData* data)
    : m_pointCount(FrequencyGrid::kPointCount)
    , m_data(data)
    , m_plot(plot)
    , m_grid(FrequencyGrid::build())
    , m_filterCurves(kFilterCount, QVector<double>(FrequencyGrid::kPointCount, 0.0))
    , m_output1Sum(FrequencyGrid::kPointCount, 0.0)
    , m_output2Sum(FrequencyGrid::kPointCount, 0.0)
{
    setupPlot();
    connectMarkers();
}

XOverPlotter::~XOverPlotter() = default;

// The baseline at kMinValue is added before the output graphs because it is their fill target, so
// each sum is shaded down to it. Keys are log10 of the frequency.
void XOverPlotter::setupPlot()
{
    CurvePlotStyle::apply(m_plot, kMinValue, kMaxValue, std::log10(double(m_axisMaxFrequency)));
    QCPGraph* baseline = m_plot->addGraph(m_plot->xAxis, m_plot->yAxis2);
    baseline->setPen(QPen(Qt::white, 1, Qt::SolidLine));
    baseline->setData(m_grid, QVector<double>(m_pointCount, kMinValue), true);
    const QColor colors[2] = {kOutput1Color, kOutput2Color};
    QCPGraph* graphs[2];
    for (int output = 0; output < 2; ++output) {
        QColor fill = colors[output];
        fill.setAlpha(50);
        QCPGraph* graph = m_plot->addGraph(m_plot->xAxis, m_plot->yAxis2);
        graph->setPen(QPen(colors[output], 1));
        graph->setBrush(QBrush(fill, Qt::SolidPattern));
        graph->setChannelFillGraph(baseline);
        graph->setData(m_grid, output == 0 ? m_output1Sum : m_output2Sum, true);
        graphs[output] = graph;
    }
    m_output1Graph = graphs[0];
    m_output2Graph = graphs[1];
    createMarkers();
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

// High-pass markers start at the minimum frequency and low-pass markers at the maximum. Markers
// are appended in filter order, so the processor's indices equal the filter numbers.
void XOverPlotter::createMarkers()
{
    m_markerProcessor.reset(new QCPItemDraggerProcessor(m_plot));
    for (int i = 0; i < kFilterCount; ++i) {
        auto* marker = new QCPItemDragger(m_plot);
        const bool highPass = isHighPass(i);
        marker->setShape(highPass ? QCPItemDragger::dsTriangle1 : QCPItemDragger::dsTriangle2);
        marker->m_textAlignment = highPass ? (Qt::AlignLeft | Qt::AlignTop) : (Qt::AlignRight | Qt::AlignTop);
        marker->position->setAxes(m_plot->xAxis, m_plot->yAxis2);
        marker->setSize(m_markerSize);
        marker->setBrush(QBrush(isOutput1(i) ? Qt::red : Qt::yellow));
        marker->setText(isOutput1(i) ? 1 : 2);
        marker->position->setCoords(std::log10(double(highPass ? m_minFrequency : m_maxFrequency)),
                                    rowValue(i));
        m_markerProcessor->m_draggers.append(marker);
        m_markers.append(marker);
    }
}

void XOverPlotter::connectMarkers()
{
    for (int i = 0; i < kFilterCount; ++i) {
        connect(m_markers[i], &QCPItemDragger::positionChanged, this,
                [this, i](const QCPItemPosition* position) { onMarkerMoved(i, position); });
    }
    // Pixel limits and rows follow the plot's geometry.
    connect(m_plot, &QCustomPlot::afterLayout, this, [this] {
        updateRows();
        for (int i = 0; i < kFilterCount; ++i)
            updateMarkerLimits(i);
    });
}

double XOverPlotter::rowValue(int filter) const
{
    return isOutput1(filter) ? kUpperRowValue : kLowerRowValue;
}

// LockToY pins every marker to its output's row pixel, so a drag changes only the frequency.
void XOverPlotter::updateRows()
{
    m_lowerRowPixel = m_plot->yAxis2->coordToPixel(kLowerRowValue);
    m_upperRowPixel = m_plot->yAxis2->coordToPixel(kUpperRowValue);
    for (int i = 0; i < kFilterCount; ++i) {
        m_markers[i]->m_lockPixel.setY(isOutput1(i) ? m_upperRowPixel : m_lowerRowPixel);
        m_markers[i]->m_lockType = QCPItemDragger::LockToY;
    }
}

void XOverPlotter::updateMarkerLimits(int filter)
{
    m_markers[filter]->setLimits(std::log10(double(m_minFrequency)), std::log10(double(m_maxFrequency)),
                                 kMinValue, kMaxValue);
}

void XOverPlotter::refreshFilter(int filter)
{
    if (filter < 0 || filter >= kFilterCount)
        return;
    updateRows();
    updateFilter(filter);
    if (!m_dragging)
        placeMarker(filter);
}

void XOverPlotter::updateFilter(int filter)
{
    checkFilterRange(filter);
    computeFilterCurve(filter);
    updateChannelSum(filter);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
    if (!m_sumListener)
        return;
    if (isOutput1(filter))
        m_sumListener->onOutput1XOverSumChanged(m_output1Sum);
    else
        m_sumListener->onOutput2XOverSumChanged(m_output2Sum);
}

// A frequency at or beyond either limit turns the filter's sum flag off in the data, so the filter
// drops out of its output's sum.
void XOverPlotter::checkFilterRange(int filter)
{
    const int frequency = m_data->frequency(filter);
    if (frequency <= m_minFrequency || frequency >= m_maxFrequency)
        m_data->setIsSumEnable(filter, false);
}

// A disabled filter keeps its stored curve here, and updateChannelSum zeroes it. The 0/1 argument
// selects high-pass or low-pass.
void XOverPlotter::computeFilterCurve(int filter)
{
    if (!m_data->isSumEnable(filter))
        return;
    FilterMath::Polynomial numerator;
    FilterMath::Polynomial denominator;
    FilterMath::crossoverPrototype(m_data->filterType(filter), m_data->frequency(filter),
                                   isHighPass(filter) ? 0 : 1, numerator, denominator);
    QVector<double> curve = FrequencyGrid::curve(m_grid, numerator, denominator);
    CurveLevels::makeFinite(curve);
    m_filterCurves[filter] = curve;
}

// The whole output sum is rebuilt from both of its filters, so one filter's change keeps the
// other's part: -3 and -3 at a grid point show -6.
void XOverPlotter::updateChannelSum(int filter)
{
    if (!m_data->isSumEnable(filter))
        m_filterCurves[filter].fill(0.0);
    const int first = isOutput1(filter) ? 0 : 2;
    QVector<double>& sum = isOutput1(filter) ? m_output1Sum : m_output2Sum;
    const QVector<double>& a = m_filterCurves[first];
    const QVector<double>& b = m_filterCurves[first + 1];
    for (int i = 0; i < m_pointCount; ++i)
        sum[i] = a[i] + b[i];
    QCPGraph* graph = isOutput1(filter) ? m_output1Graph : m_output2Graph;
    graph->setData(m_grid, sum, true);
    m_output1Graph->setVisible(m_data->isSumEnable(0) || m_data->isSumEnable(1));
    // While linked, output 2 lies on output 1 and stays hidden.
    m_output2Graph->setVisible(!m_outputLinked && (m_data->isSumEnable(2) || m_data->isSumEnable(3)));
}

// A frequency of 0 or below is taken as 1 Hz before log10, and the key is clamped to the frequency
// limits.
void XOverPlotter::placeMarker(int filter)
{
    // Placed by coordinates, so that a plot not laid out yet still gets its markers right.
    const double key =
        qBound(std::log10(double(m_minFrequency)), std::log10(double(qMax(1, m_data->frequency(filter)))),
               std::log10(double(m_maxFrequency)));
    m_markers[filter]->placeAtCoords(key, rowValue(filter));
}

void XOverPlotter::onMarkerMoved(int filter, const QCPItemPosition* position)
{
    // m_dragging covers the controller call, so any refreshFilter reached during it does not place
    // the marker over the drag.
    m_dragging = true;
    updateMarkerLimits(filter);
    int frequency = int(std::pow(10.0, position->key()) + 0.5);
    frequency = qBound(m_minFrequency, frequency, m_maxFrequency);
    if (frequency <= m_minFrequency && !isHighPass(filter))
        frequency = m_minFrequency + 1;
    else if (frequency >= m_maxFrequency && isHighPass(filter))
        frequency = m_maxFrequency - 1;
    if (m_controller)
        m_controller->setFrequency(filter, frequency, true);
    m_dragging = false;
}

// While linked, output 2's markers are hidden, which the processor's picking skips, and their
// signals are blocked. Every filter is then refreshed, so the sums and graph visibility follow the
// new state.
void XOverPlotter::setOutputLinked(bool linked)
{
    m_outputLinked = linked;
    for (int i = 2; i < kFilterCount; ++i) {
        m_markers[i]->setVisible(!linked);
        m_markers[i]->blockSignals(linked);
    }
    m_output2Graph->setVisible(!linked);
    for (int i = 0; i < kFilterCount; ++i)
        refreshFilter(i);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}
