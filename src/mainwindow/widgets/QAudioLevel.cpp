#include "mainwindow/widgets/QAudioLevel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// One line per level change: many per second for every meter, so off unless asked for
// (QT_LOGGING_RULES="zor.meter.debug=true").
Q_LOGGING_CATEGORY(lcMeter, "zor.meter", QtInfoMsg)

} // namespace

// The meters whose bar moved since the last tick, repainted together when the timer
// fires. One per application, owned by it.
//
// Whether a meter is in view is kept from one tick to the next: it changes only when the
// meter or one of its ancestors moves, changes size, is shown or hidden or gets another
// parent, and the pacer watches all of them for that (scrolling moves the scrolled
// widget), so a level change costs no walk up the parent chain.
class QAudioLevel::RepaintPacer : public QObject
{
public:
    static RepaintPacer* instance()
    {
        if (!existing())
            new RepaintPacer(QCoreApplication::instance());
        return existing();
    }

    static void forget(QAudioLevel* meter)
    {
        if (meter->m_pendingSlot < 0)
            return;
        // The slot is in the waiting list, or in the list of the tick under way.
        const size_t slot = size_t(meter->m_pendingSlot);
        if (RepaintPacer* pacer = existing()) {
            for (std::vector<QAudioLevel*>* list : {&pacer->m_pending, &pacer->m_ticking}) {
                if (slot < list->size() && (*list)[slot] == meter)
                    (*list)[slot] = nullptr;
            }
        }
        meter->m_pendingSlot = -1;
    }

    void add(QAudioLevel* meter)
    {
        if (meter->m_pendingSlot >= 0)
            return;
        meter->m_pendingSlot = int(m_pending.size());
        m_pending.push_back(meter);
        if (!m_timer.isActive())
            m_timer.start();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            ++m_viewGeneration;
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit RepaintPacer(QObject* parent)
        : QObject(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kRepaintIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, &RepaintPacer::repaintPending);
        existing() = this;
    }

    ~RepaintPacer() override
    {
        for (QAudioLevel* meter : m_pending) {
            if (meter)
                meter->m_pendingSlot = -1;
        }
        existing() = nullptr;
    }

    // Set while the pacer lives; the application deletes it with itself.
    static RepaintPacer*& existing()
    {
        static RepaintPacer* pacer = nullptr;
        return pacer;
    }

    void repaintPending()
    {
        m_ticking.swap(m_pending);
        for (QAudioLevel* meter : m_ticking) {
            if (!meter)
                continue;
            meter->m_pendingSlot = -1;
            // A meter out of view asks for nothing: every repaint request costs the
            // window a walk over the meter's siblings, and a meter that comes into view
            // is painted afresh with its current level.
            if (isInView(meter))
                meter->update();
        }
        m_ticking.clear();
    }

    bool isInView(QAudioLevel* meter)
    {
        if (meter->m_viewGeneration != m_viewGeneration) {
            meter->m_inView = lookAtView(meter);
            meter->m_viewGeneration = m_viewGeneration;
        }
        return meter->m_inView;
    }

    // Whether the meter is visible and some part of it lies inside every ancestor up to
    // its window; watches the meter and every ancestor from now on.
    bool lookAtView(QWidget* meter)
    {
        bool inView = meter->isVisible();
        QRect area = meter->rect();
        QWidget* widget = meter;
        widget->installEventFilter(this);
        while (!widget->isWindow()) {
            QWidget* parent = widget->parentWidget();
            if (!parent)
                break;
            parent->installEventFilter(this);
            area = area.translated(widget->pos()) & parent->rect();
            inView = inView && !area.isEmpty();
            widget = parent;
        }
        return inView;
    }

    QTimer m_timer;
    std::vector<QAudioLevel*> m_pending;
    std::vector<QAudioLevel*> m_ticking;
    // Counts the changes of place, size or visibility of the watched widgets.
    quint32 m_viewGeneration = 1;
};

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

QAudioLevel::~QAudioLevel()
{
    RepaintPacer::forget(this);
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
    // The painted pixels depend only on the bar's edge row: repaint only when it moves,
    // and then with the other meters at the next tick.
    if (barMoves)
        RepaintPacer::instance()->add(this);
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
