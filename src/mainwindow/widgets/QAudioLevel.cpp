#include "mainwindow/widgets/QAudioLevel.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>

namespace {

// One line per level change: many per second for every meter, so off unless asked for
// (QT_LOGGING_RULES="zor.meter.debug=true").
Q_LOGGING_CATEGORY(lcMeter, "zor.meter", QtInfoMsg)

} // namespace

QAudioLevel::QAudioLevel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(15);
    setMaximumWidth(50);
    m_gradient = QLinearGradient(QPointF(0, 0), QPointF(0, height()));
    m_gradient.setColorAt(0.0, Qt::red);
    m_gradient.setColorAt(0.1, Qt::yellow);
    m_gradient.setColorAt(1.0, Qt::green);
}

void QAudioLevel::setRange(float minimum, float maximum)
{
    if (!(maximum > minimum))
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    m_range = maximum - minimum;
}

void QAudioLevel::setLevel(float level)
{
    // std::clamp keeps NaN as NaN, which the range check below drops.
    const float clamped = std::clamp(level, m_minimum, m_maximum);
    if (m_range <= 0.0f)
        return;
    const float ratio = (clamped - m_minimum) / m_range;
    if (!(ratio >= 0.0f && ratio <= 1.0f))
        return;
    if (ratio == m_levelRatio)
        return;
    const bool barMoves = lowerTop(ratio) != lowerTop(m_levelRatio);
    m_levelRatio = ratio;
    qCDebug(lcMeter) << "m_levelRatio" << m_levelRatio;
    // The painted pixels depend only on the bar's edge row: repaint only when it moves.
    // A meter out of view (scrolled away in a list) asks for nothing: every repaint
    // request costs the window a walk over all the meter's siblings, and the area is
    // painted afresh with the current ratio when it comes into view.
    if (barMoves && isInView())
        update();
}

bool QAudioLevel::isInView() const
{
    if (!isVisible())
        return false;
    QRect area = rect();
    const QWidget* widget = this;
    while (!widget->isWindow()) {
        const QWidget* parent = widget->parentWidget();
        if (!parent)
            break;
        area = area.translated(widget->pos()) & parent->rect();
        if (area.isEmpty())
            return false;
        widget = parent;
    }
    return true;
}

void QAudioLevel::setInverted(bool inverted)
{
    m_inverted = inverted;
}

int QAudioLevel::lowerTop(float ratio) const
{
    const double h = height();
    const double bar = m_inverted ? (1.0 - ratio) * h : ratio * h;
    return int(h - bar);
}

void QAudioLevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double h = height();
    const int w = width();
    const double bar = m_inverted ? (1.0 - m_levelRatio) * h : m_levelRatio * h;

    if (m_inverted) {
        m_gradient.setStart(0, h);
        m_gradient.setFinalStop(0, 0);
    } else {
        m_gradient.setStart(0, 0);
        m_gradient.setFinalStop(0, h);
    }

    const QRect lower(0, int(h - bar), w, int(bar + 2));
    const QRect upper(0, 0, w, int(h - bar));
    if (m_inverted) {
        painter.fillRect(lower, Qt::black);
        painter.fillRect(upper, m_gradient);
    } else {
        painter.fillRect(lower, m_gradient);
        painter.fillRect(upper, Qt::black);
    }
}
