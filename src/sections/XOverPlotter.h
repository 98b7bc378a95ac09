#pragma once

#include <QObject>
#include <QVector>
#include <memory>

class IXOverDataListener;
class IXOverSumListener;
class QCPGraph;
class QCPItemDragger;
class QCPItemDraggerProcessor;
class QCPItemPosition;
class QCustomPlot;
class XOverData;

// The crossover plot: the combined response of each output as a curve filled down to
// -50 dB, and a triangle marker per filter that is dragged sideways to set the filter's
// frequency. Reads the filters from XOverData and writes only their active flags there;
// marker moves go to the controller, output curves to the sum listener.
class XOverPlotter : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFilterCount = 4;

    XOverPlotter(QCustomPlot* plot, XOverData* data);
    ~XOverPlotter() override;

    void setController(IXOverDataListener* controller) { m_controller = controller; }
    void setSumListener(IXOverSumListener* listener) { m_sumListener = listener; }

    // After any change of filter i (0 ... 3).
    void refreshFilter(int filter);
    void setOutputLinked(bool linked);

    QCustomPlot* plot() const { return m_plot; }
    QCPItemDragger* marker(int filter) const { return m_markers.at(filter); }
    QCPItemDraggerProcessor* markerProcessor() const { return m_markerProcessor.get(); }
    QCPGraph* outputGraph(int output) const { return output == 0 ? m_output1Graph : m_output2Graph; }
    const QVector<double>& grid() const { return m_grid; }
    const QVector<double>& filterCurve(int filter) const { return m_filterCurves.at(filter); }
    const QVector<double>& outputSum(int output) const { return output == 0 ? m_output1Sum : m_output2Sum; }

private:
    void setupPlot();
    void createMarkers();
    void connectMarkers();
    void updateRows();
    void updateMarkerLimits(int filter);
    void updateFilter(int filter);
    void checkFilterRange(int filter);
    void computeFilterCurve(int filter);
    void updateChannelSum(int filter);
    void placeMarker(int filter);
    void onMarkerMoved(int filter, const QCPItemPosition* position);
    double rowValue(int filter) const;

    int m_pointCount;
    int m_minFrequency = 19;
    int m_maxFrequency = 20001;
    int m_axisMaxFrequency = 40000;
    XOverData* m_data;
    IXOverDataListener* m_controller = nullptr;
    IXOverSumListener* m_sumListener = nullptr;
    QCustomPlot* m_plot;
    QVector<QCPItemDragger*> m_markers;
    bool m_dragging = false;
    double m_markerSize = 25.0;
    std::unique_ptr<QCPItemDraggerProcessor> m_markerProcessor;
    double m_upperRowPixel = 0.0;
    double m_lowerRowPixel = 0.0;
    QVector<double> m_grid;
    QVector<QVector<double>> m_filterCurves;
    QVector<double> m_output1Sum;
    QVector<double> m_output2Sum;
    QCPGraph* m_output1Graph = nullptr;
    QCPGraph* m_output2Graph = nullptr;
    bool m_outputLinked = false;
};
