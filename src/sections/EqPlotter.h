#pragma once

#include <QColor>
#include <QVector>
#include <memory>

class IEqDataListener;
class QCPItemDragger;
class QCPItemDraggerProcessor;
class QCPItemPosition;
class QCPItemText;
class QCustomPlot;
class QObject;

// One band as the plot sees it.
struct EqPlotBand
{
    int frequency = 1000;
    float q = 0.7f; // shelves: the slope value
    double qMax = 25.0;
    double qMin = 0.2;
    float gain = 0.0f; // dB
    int filterType = 0;
    bool enabled = true;
};

// The ten-band EQ curve plot of one EQ section on a QCustomPlot widget: one filled curve
// per band, the sum of the bands that are on (plus, on the output sections, the crossover
// curve of that output), a draggable marker and an optional label per band. Marker drags
// go to the controller, which sets the band values back through the setters. Every
// band setter does nothing when the value is unchanged. Bands are numbered 0 to 9.
class EqPlotter
{
public:
    static constexpr int kBandCount = 10;
    static constexpr double kMinGain = -12.0;
    static constexpr double kMaxGain = 12.0;
    static constexpr int kMinFrequency = 20;
    static constexpr int kMaxFrequency = 20000;

    // The controller may be null; nothing is then told of drags and label switches.
    EqPlotter(QCustomPlot* plot, IEqDataListener* controller);
    ~EqPlotter();
    EqPlotter(const EqPlotter&) = delete;
    EqPlotter& operator=(const EqPlotter&) = delete;

    void setBandType(int filterType, int band);
    // Ignored outside 20 ... 20000 Hz.
    void setBandFrequency(int hz, int band);
    void setBandQMax(double qMax, int band);
    void setBandQMin(double qMin, int band);
    // Ignored unless positive.
    void setBandQ(float q, int band);
    // A gain outside -12 ... 12 dB is drawn at the nearer end; NaN is ignored.
    void setBandGain(float dB, int band);
    void applyBandGain(float dB, int band);
    void setBandEnabled(bool enabled, int band);
    void refreshAll();

    void setLabelsVisible(bool visible);
    bool labelsVisible() const { return m_labelsVisible; }

    // From the first crossover curve on, the crossover response counts in the sum.
    void setCrossoverSumEnabled(bool enabled);
    void setCrossoverSum(const QVector<double>& curve);

    // Asks for a file name and writes the plot there as a PNG image.
    void savePng();
    // Writes the plot as a PNG image at the widget's size; on failure shows why.
    bool writePng(const QString& fileName);

    QCustomPlot* plot() const { return m_plot; }
    const EqPlotBand& band(int band) const { return m_bands.at(band); }
    QCPItemDragger* marker(int band) const { return m_markers.at(band); }
    QCPItemText* label(int band) const { return m_labels.at(band); }
    QCPItemDraggerProcessor* markerProcessor() const { return m_markerProcessor.get(); }
    const QVector<double>& grid() const { return m_grid; }
    const QVector<double>& bandCurve(int band) const { return m_bandCurves.at(band); }
    const QVector<double>& sumCurve() const { return m_sumCurve; }
    static QString bandValueText(const EqPlotBand& band);
    static QString labelText(const EqPlotBand& band);

private:
    void setupPlot();
    void createMarkers();
    void connectMarkers();
    void updateMarkerLock(int band);
    void updateMarkerLimits(int band);
    void placeMarker(int band);
    void onMarkerMoved(int band, const QCPItemPosition* position);
    void onRightDrag(int band, double ratio);
    void refreshBand(int band);
    void computeBandCurve(int band);
    void computeSumCurve();
    void replotSum();
    void updateLabel(int band);
    void updateLabels();

    QCustomPlot* m_plot;
    QVector<EqPlotBand> m_bands;
    QVector<QCPItemDragger*> m_markers;
    std::unique_ptr<QCPItemDraggerProcessor> m_markerProcessor;
    bool m_dragging = false;
    IEqDataListener* m_controller;
    int m_pointCount;
    float m_rightDragStartQ = 0.0f;
    bool m_labelsVisible = false;
    bool m_xoverSumEnabled = false;
    QVector<QCPItemText*> m_labels;
    QVector<double> m_grid;
    QVector<QVector<double>> m_bandCurves;
    QVector<double> m_sumCurve;
    QVector<double> m_xoverSumCurve;
    QVector<QColor> m_bandColors;
    QVector<QColor> m_bandFillColors;
    // Context of the signal connections, so that none outlives this plotter.
    std::unique_ptr<QObject> m_context;
};
