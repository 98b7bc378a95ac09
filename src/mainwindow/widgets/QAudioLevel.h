#pragma once

#include <QLinearGradient>
#include <QWidget>

// Vertical bar meter: one level shown as a coloured bar over black.
// The owner sets the range once, then feeds levels.
class QAudioLevel : public QWidget
{
    Q_OBJECT
public:
    explicit QAudioLevel(QWidget* parent = nullptr);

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
    // Whether any part of the meter lies inside every ancestor up to its window.
    bool isInView() const;

    QLinearGradient m_gradient;
    float m_levelRatio = 0.0f;
    float m_range = 1.0f;
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
    bool m_inverted = false;
};
