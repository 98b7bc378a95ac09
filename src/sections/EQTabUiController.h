#pragma once

#include "mixer/data/IEqDataListener.h"

#include <QString>
#include <QVector>
#include <memory>

class EqPlotter;
class EqTabParameters;
class QObject;
struct EqParameterGroup;
struct EqTabWidgets;

// Drives one EQ page ("InputEQ1", "InputEQ2", "OutputEQ1" or "OutputEQ2"): keeps its
// widgets and its curve plot in step with the section's record and sends the user's
// edits by the keys of the section's subjects. Values from the unit come in with send
// false and are only shown, except that a gain may switch its band on or off, and that
// switch is sent. The first page of a linked pair repeats every edit on its twin, which
// sends its own keys. Bands are 0 to 9.
class EQTabUiController : public IEqDataListener
{
public:
    static constexpr int kBandCount = 10;

    // None of the pointers is owned; group may be null (keys are then built from name).
    EQTabUiController(const QString& name, EqTabWidgets* widgets, EqTabParameters* parameters,
                      EqParameterGroup* eqGroup);
    ~EQTabUiController() override;
    EQTabUiController(const EQTabUiController&) = delete;
    EQTabUiController& operator=(const EQTabUiController&) = delete;

    void setTwin(EQTabUiController* twin) { m_twin = twin; }
    void setLinked(bool linked) { m_isLinked = linked; }
    // Prepares the widgets, builds the plot and connects the widgets.
    void init();
    // Writes every widget and the plot from the record; nothing is sent.
    void refreshAll();
    // The editing widgets of a linked twin; the band select, window, labels and save
    // buttons stay enabled.
    void setWidgetsDisabled(bool disabled);
    // The crossover response of this page's output, added to the sum curve from now on.
    void setXOverSum(const QVector<double>& curve);

    void setFilterType(int band, int type, bool send) override;
    void setFrequency(int band, double hz, bool send) override;
    void setQFactor(int band, double q, bool send) override;
    void setDBgain(int band, double dB, bool send) override;
    void setFrequencyAndDBgain(int band, double hz, double dB, bool send) override;
    void setIsSumEnable(int band, bool on, bool send) override;
    void selectBand(int band) override;
    void setDelay(double value, int unit, bool send) override;
    void setDelayType(int unit) override;
    void setBandwidthMode(bool on) override;
    void setTracerTextChecked(bool checked) override;

    const QString& name() const { return m_name; }
    EqPlotter* plotter() const { return m_plotter.get(); }
    EqTabWidgets* widgets() const { return m_widgets; }
    EqTabParameters* parameters() const { return m_parameters; }
    EQTabUiController* twin() const { return m_twin; }
    bool isLinked() const { return m_isLinked; }

    // Slider positions of the record's values, and back.
    static int frequencyToSlider(int hz);
    static int sliderToFrequency(int value);
    static bool isDelaySliderUnscaled(int unit);

private:
    bool isLinkedTwin() const;
    bool twinFollows() const { return m_twin && m_isLinked; }
    void applyBandOnRule(int band, double dB);

    void sendFilterType(int band);
    void sendFrequency(int band);
    void sendQFactor(int band);
    void sendDBgain(int band);
    void sendIsSumEnable(int band);
    void sendDelay();
    QString bandKey(int band, const char* field) const;

    void connectWidgets();
    void connectBandButtons();
    void onQValueEdited(double value);
    void onDelaySliderMoved(int value);
    void openEqWindow();

    void refreshPlot();
    void refreshType();
    void refreshFrequency();
    void refreshQ();
    void refreshGain();
    void refreshBandButtons();
    void refreshDelay();
    int delaySliderScale() const;

    QString m_name;
    EqTabWidgets* m_widgets;
    EqTabParameters* m_parameters;
    EQTabUiController* m_twin = nullptr;
    EqParameterGroup* m_eqGroup;
    std::unique_ptr<EqPlotter> m_plotter;
    bool m_isLinked = false;
    int m_qSliderScale = 10000;
    int m_delaySliderScale = 1000;
    // Context of the widget connections, so that none outlives this controller.
    std::unique_ptr<QObject> m_context;
};
