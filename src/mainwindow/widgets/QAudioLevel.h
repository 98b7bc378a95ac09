#pragma once

#include <QLinearGradient>
#include <QWidget>

// Vertical bar meter: one level shown as a coloured bar over black.
// The owner sets the range once, then feeds levels. Levels come at meter rate for many
// meters in many small rounds: a meter whose bar moved waits for one shared timer that
// repaints all such meters at display rate, so they cost one paint pass of the window
// per tick rather than one per round.
class QAudioLevel : public QWidget
{
    Q_OBJECT
public:
    // How often at most the meters' level changes repaint them.
    static constexpr int kRepaintIntervalMs = 33;

    explicit QAudioLevel(QWidget* parent = nullptr);
    ~QAudioLevel() override;

    // Ignored unless maximum > minimum. Does not repaint.
    void setRange(float minimum, float maximum);
    void setLevel(float level);
    // False: the bar grows from the bottom; true: from the top (gain reduction).
    void setInverted(bool inverted);

    float levelRatio() const { return m_levelRatio; }
    bool isInverted() const { return m_inverted; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // First row of the lower rectangle for a ratio at the current height.
    int lowerTop(float ratio) const;
    class RepaintPacer;
    friend class RepaintPacer;

    // Position in the shared list of meters waiting for their repaint; -1 when not waiting.
    int m_pendingSlot = -1;
    // Whether the meter was in view when the watched widgets last stood as they stand.
    quint32 m_viewGeneration = 0;
    bool m_inView = false;

    QLinearGradient m_gradient;
    float m_levelRatio = 0.0f;
    float m_range = 1.0f;
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
    bool m_inverted = false;
};
