// Draws every picture of the program's resource collection with QPainter and
// writes them, the empty icon container and the .qrc listing them into one
// folder:  imagegen <output folder>   (e.g. src/resources)
//
// The art is a flat dark theme to match the forms' style sheets: grey panels
// on rgb(51,51,51), a blue accent rgb(0,164,255) for lit/checked looks, red
// for mutes, amber for the numeric read-outs.

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QColor kBack(51, 51, 51);
const QColor kPanel(44, 44, 44);
const QColor kPanelLight(60, 60, 60);
const QColor kEdge(92, 92, 92);
const QColor kRecess(16, 16, 16);
const QColor kText(230, 230, 230);
const QColor kDim(150, 150, 150);
const QColor kAccent(0, 164, 255);
const QColor kRed(226, 48, 48);
const QColor kGreen(46, 204, 96);
const QColor kAmber(224, 168, 64);

using Painter = std::function<void(QPainter&, const QRectF&)>;

struct Picture
{
    QString name;
    QSize size;
    Painter draw;
};

// The pixel size is rounded and kept at least 1, so half-step sizes from fittedText collapse in
// pairs: 12.5 and 13 both give a 13 px font (qRound rounds halves up).
QFont captionFont(qreal px, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(qMax(1, qRound(px)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Draws text at the largest pixel size (up to maxPx) at which it fits the rectangle.
void fittedText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, qreal maxPx,
                int flags = Qt::AlignCenter, bool bold = true)
{
    // Starts at maxPx and shrinks in 0.5 px steps until the text's bounding box, measured with the
    // same flags (so "\n" breaks count as lines), fits the rectangle. The loop stops at 6 px at
    // the latest: with maxPx 13 it tries 13, 12.5, … 6.5 and then leaves px at 6, so text that
    // never fits is drawn at 6 px anyway. A maxPx of 6 or less skips the loop and draws at maxPx.
    qreal px = maxPx;
    for (; px > 6; px -= 0.5) {
        const QFontMetricsF fm(captionFont(px, bold));
        const QRectF b = fm.boundingRect(r, flags, text);
        // The 0.01 slack keeps floating-point rounding in the font metrics from rejecting text
        // that fits exactly.
        if (b.width() <= r.width() + 0.01 && b.height() <= r.height() + 0.01)
            break;
    }
    // The font is rebuilt from the final px, so the drawn size is the one the loop stopped at, not
    // necessarily one that was checked.
    p.setFont(captionFont(px, bold));
    p.setPen(colour);
    p.drawText(r, flags, text);
}

// Moves every edge inward by d; a negative d grows the rectangle, as meterWell does with -2.
QRectF inset(const QRectF& r, qreal d)
{
    return r.adjusted(d, d, -d, -d);
}

// Rounded push-button face; lit faces use the given colour.
void buttonFace(QPainter& p, const QRectF& r, bool lit, const QColor& litColour = kAccent, qreal radius = 5)
{
    // Half a pixel in from the edge, so the 1 px antialiased pen falls on whole pixels and stays
    // inside the canvas.
    const QRectF f = inset(r, 0.5);
    QLinearGradient g(f.topLeft(), f.bottomLeft());
    // Lit faces run from a lighter top to a darker bottom of the given colour. Unlit faces use a
    // fixed grey ramp whatever colour is passed.
    if (lit) {
        g.setColorAt(0, litColour.lighter(130));
        g.setColorAt(1, litColour.darker(135));
    } else {
        g.setColorAt(0, QColor(84, 84, 84));
        g.setColorAt(1, QColor(46, 46, 46));
    }
    p.setPen(QPen(lit ? litColour.lighter(160) : QColor(112, 112, 112), 1));
    p.setBrush(g);
    p.drawRoundedRect(f, radius, radius);
}

void captionButton(QPainter& p, const QRectF& r, const QString& caption, bool lit,
                   const QColor& litColour = kAccent, qreal maxPx = 13)
{
    // The corner radius is capped at 6 px and at a quarter of the height. A 28 px high STORE
    // button gets 6; an 18 px high tracer button gets 4.5.
    buttonFace(p, r, lit, litColour, qMin<qreal>(6, r.height() / 4));
    // The caption area is 3 px in from every side. Lit captions are white, unlit ones light grey.
    fittedText(p, inset(r, 3), caption, lit ? QColor(Qt::white) : QColor(196, 196, 196), maxPx);
}

// Round face for the square icon buttons (power, mutes, group buttons).
void roundFace(QPainter& p, const QRectF& r, bool lit, const QColor& litColour = kAccent)
{
    // Inset by 1.5 px to fit the 1.5 px pen. The radial highlight sits a fifth of the height above
    // the centre with a radius of 0.7 of the width, so the ellipse reads as lit from above.
    const QRectF f = inset(r, 1.5);
    QRadialGradient g(f.center() - QPointF(0, f.height() / 5), f.width() * 0.7);
    if (lit) {
        g.setColorAt(0, litColour.lighter(140));
        g.setColorAt(1, litColour.darker(150));
    } else {
        g.setColorAt(0, QColor(88, 88, 88));
        g.setColorAt(1, QColor(36, 36, 36));
    }
    p.setPen(QPen(lit ? litColour.lighter(170) : QColor(120, 120, 120), 1.5));
    p.setBrush(g);
    p.drawEllipse(f);
}

// Dark recessed area behind a read-out, a meter or a control.
void recess(QPainter& p, const QRectF& r, qreal radius = 3)
{
    // A near-black rim and fill, then a lighter 1 px line along the bottom edge. The line is
    // shortened by the radius at each end so it stops where the corners start to round.
    p.setPen(QPen(QColor(8, 8, 8), 1));
    p.setBrush(kRecess);
    p.drawRoundedRect(inset(r, 0.5), radius, radius);
    p.setPen(QPen(QColor(78, 78, 78), 1));
    p.drawLine(QPointF(r.left() + radius, r.bottom() - 0.5), QPointF(r.right() - radius, r.bottom() - 0.5));
}

// Panel with a darker caption band on top, underlined in the panel's colour.
void panel(QPainter& p, const QRectF& r, const QString& caption, const QColor& stripe, qreal band,
           qreal captionPx = 12, const QColor& bandColour = QColor(30, 30, 30))
{
    // The body gradient runs from kPanelLight at the top to kPanel at the bottom. The band is
    // drawn only when band is positive, so band 0 gives a bare panel with no stripe and no
    // caption.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kPanelLight);
    g.setColorAt(1, kPanel);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(g);
    p.drawRoundedRect(inset(r, 0.5), 4, 4);
    if (band > 0) {
        const QRectF b(r.left() + 1, r.top() + 1, r.width() - 2, band);
        p.setPen(Qt::NoPen);
        p.setBrush(bandColour);
        // The band is a rounded rectangle, and its bottom 3 px are then filled square. That keeps
        // only the top corners rounded, matching the 3 px radius.
        p.drawRoundedRect(b, 3, 3);
        p.fillRect(QRectF(b.left(), b.bottom() - 3, b.width(), 3), bandColour);
        // The 2 px stripe lies directly under the band, so the band's real height is band + 2.
        p.fillRect(QRectF(b.left(), b.bottom(), b.width(), 2), stripe);
        // An empty caption leaves the band and stripe without text; the mixer strips use this
        // because the form lays its own label over the band.
        if (!caption.isEmpty())
            fittedText(p, b.adjusted(4, 0, -4, 0), caption, kText, captionPx);
    }
}

// Fader slot: a dark groove with tick marks on one side.
void verticalSlot(QPainter& p, qreal x, qreal top, qreal bottom, int ticks = 11)
{
    // The groove is 6 px wide and centred on x. The ticks lie to its right, starting 6 px from x.
    recess(p, QRectF(x - 3, top, 6, bottom - top), 2);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int i = 0; i < ticks; ++i) {
        // Ticks are spread evenly from 4 px below top to 4 px above bottom. In channelStrip (top
        // 53, bottom 264, 13 ticks) they run from 57 to 260 about 16.9 px apart. Ticks 0, 5 and 10
        // are 8 px long, the rest 5 px.
        const qreal y = top + 4 + (bottom - top - 8) * i / (ticks - 1);
        const qreal len = (i % 5 == 0) ? 8 : 5;
        p.drawLine(QPointF(x + 6, y), QPointF(x + 6 + len, y));
    }
}

void horizontalSlot(QPainter& p, qreal left, qreal right, qreal y)
{
    // A 6 px groove centred on the line y.
    recess(p, QRectF(left, y - 3, right - left, 6), 2);
}

// Small labels under a horizontal slider, spread evenly.
void scaleLabels(QPainter& p, qreal left, qreal right, qreal y, const QStringList& labels)
{
    // Label i is centred at left + (right − left)·i/(n − 1), so the first and last labels sit on
    // the two ends. In frequency.png the ends are 20 and 200, giving centres 20, 80, 140 and 200.
    // Each label is centred in a 40 × 12 box starting at y.
    p.setFont(captionFont(9, false));
    p.setPen(kDim);
    for (int i = 0; i < labels.size(); ++i) {
        const qreal x = left + (right - left) * i / (labels.size() - 1);
        p.drawText(QRectF(x - 20, y, 40, 12), Qt::AlignCenter, labels[i]);
    }
}

void meterWell(QPainter& p, const QRectF& r, const QString& caption = QString())
{
    // r is the inner meter area; the recess is drawn 2 px larger all round. The optional caption
    // is centred over it in a 36 × 12 box ending 4 px above r's top.
    recess(p, r.adjusted(-2, -2, 2, 2), 2);
    if (!caption.isEmpty())
        fittedText(p, QRectF(r.center().x() - 18, r.top() - 16, 36, 12), caption, kDim, 9);
}

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    // Closed so that a brush fills it as a solid triangle.
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

void powerSymbol(QPainter& p, const QRectF& r, const QColor& c)
{
    const qreal w = r.width();
    // The pen is at least 2 px, or a ninth of the width on larger symbols, with round caps.
    p.setPen(QPen(c, qMax<qreal>(2, w / 9), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF arc = inset(r, w * 0.2);
    // Qt angles are sixteenths of a degree, counter-clockwise from 3 o'clock. The arc starts at
    // 125° and sweeps 290°, ending at 55°, which leaves a 70° gap centred on the top for the stem.
    p.drawArc(arc, (90 + 35) * 16, (360 - 70) * 16);
    // The stem runs from 13% of the width below the top down to the centre, through the arc's gap.
    p.drawLine(QPointF(r.center().x(), r.top() + w * 0.13), QPointF(r.center().x(), r.center().y()));
}

void speakerSymbol(QPainter& p, const QRectF& r, const QColor& c, bool crossed)
{
    const qreal w = r.width(), h = r.height();
    // The cone is a six-point polygon in fractions of r: a box on the left and a flare reaching
    // the full height at 55% of the width.
    QPainterPath body;
    body.moveTo(r.left() + w * 0.08, r.top() + h * 0.35);
    body.lineTo(r.left() + w * 0.3, r.top() + h * 0.35);
    body.lineTo(r.left() + w * 0.55, r.top() + h * 0.1);
    body.lineTo(r.left() + w * 0.55, r.top() + h * 0.9);
    body.lineTo(r.left() + w * 0.3, r.top() + h * 0.65);
    body.lineTo(r.left() + w * 0.08, r.top() + h * 0.65);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(body);
    p.setPen(QPen(c, qMax<qreal>(1.5, w / 12), Qt::SolidLine, Qt::RoundCap));
    // Crossed gives an X in the right third (66% to 94% of the width). Otherwise two arcs from
    // −50° to +50° open to the right as sound waves.
    if (crossed) {
        p.drawLine(QPointF(r.left() + w * 0.66, r.top() + h * 0.33),
                   QPointF(r.left() + w * 0.94, r.top() + h * 0.67));
        p.drawLine(QPointF(r.left() + w * 0.94, r.top() + h * 0.33),
                   QPointF(r.left() + w * 0.66, r.top() + h * 0.67));
    } else {
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(r.left() + w * 0.35, r.top() + h * 0.25, w * 0.4, h * 0.5), -50 * 16, 100 * 16);
        p.drawArc(QRectF(r.left() + w * 0.3, r.top() + h * 0.08, w * 0.62, h * 0.84), -50 * 16, 100 * 16);
    }
}

void chevron(QPainter& p, const QRectF& r, const QColor& c, bool up)
{
    p.setPen(QPen(c, qMax<qreal>(2, r.width() / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // With up set, the two ends sit 30% above the bottom and the apex 30% below the top; without
    // it they swap. The ends are 15% in from each side.
    const qreal y0 = up ? r.bottom() - r.height() * 0.3 : r.top() + r.height() * 0.3;
    const qreal y1 = up ? r.top() + r.height() * 0.3 : r.bottom() - r.height() * 0.3;
    QPainterPath path(QPointF(r.left() + r.width() * 0.15, y0));
    path.lineTo(QPointF(r.center().x(), y1));
    path.lineTo(QPointF(r.right() - r.width() * 0.15, y0));
    p.drawPath(path);
}

void gearSymbol(QPainter& p, const QRectF& r, const QColor& c)
{
    const QPointF ctr = r.center();
    // outer is half the width, the tooth roots 72% of it and the hole 32%.
    const qreal outer = r.width() / 2, inner = outer * 0.72, hole = outer * 0.32;
    QPainterPath gear;
    const int teeth = 8;
    // Eight teeth, 32 points 11.25° apart. In each group of four, points 1 and 2 lie on the outer
    // radius and points 0 and 3 on the inner one, so each tooth has a flat top one step wide.
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal a = (i / 4.0) * 2 * M_PI / teeth;
        const qreal rad = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const QPointF pt(ctr.x() + rad * std::cos(a), ctr.y() + rad * std::sin(a));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    gear.addEllipse(ctr, hole, hole);
    // OddEvenFill turns the added circle into a hole rather than filling it over.
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(gear);
}

void faderSymbol(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(QPen(c, 1.5));
    // Three lines at 20%, 50% and 80% of the width. Their 6 × 4 knobs sit at 60%, 25% and 45% of
    // the height.
    for (int i = 0; i < 3; ++i) {
        const qreal x = r.left() + r.width() * (0.2 + 0.3 * i);
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        const qreal y = r.top() + r.height() * (i == 1 ? 0.25 : (i == 0 ? 0.6 : 0.45));
        p.fillRect(QRectF(x - 3, y - 2, 6, 4), c);
    }
}

void chainSymbol(QPainter& p, const QRectF& r, const QColor& c, bool joined)
{
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    // Each link is 46% of the width with a radius of half the height, so it is a pill. Unjoined
    // links move apart by half of a 10% gap each, which puts them partly outside r. In linkOff.png
    // (36 px wide) that is 1.8 px each way.
    const qreal w = r.width() * 0.46, h = r.height();
    const qreal gap = joined ? 0 : r.width() * 0.1;
    p.drawRoundedRect(QRectF(r.left() - gap / 2, r.top(), w, h), h / 2, h / 2);
    p.drawRoundedRect(QRectF(r.right() - w + gap / 2, r.top(), w, h), h / 2, h / 2);
    // Joined links get a bar between them, from 60% into the left link to 60% into the right one.
    if (joined)
        p.drawLine(QPointF(r.left() + w * 0.6, r.center().y()), QPointF(r.right() - w * 0.6, r.center().y()));
}

// Frequency-response plate: grid and one curve y = f(x), both in 0..1.
void responsePlate(QPainter& p, const QRectF& r, const std::function<qreal(qreal)>& f, bool phaseHint = false)
{
    // Dark plate first, then the grid inside a 5 px margin: three vertical lines at the quarters
    // and a dashed line at f = 0.5.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(12, 12, 12));
    p.drawRoundedRect(inset(r, 0.5), 3, 3);
    const QRectF g = inset(r, 5);
    p.setPen(QPen(QColor(44, 44, 44), 1));
    for (int i = 1; i < 4; ++i) {
        const qreal x = g.left() + g.width() * i / 4;
        p.drawLine(QPointF(x, g.top()), QPointF(x, g.bottom()));
    }
    p.setPen(QPen(QColor(70, 70, 70), 1, Qt::DashLine));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));

    QPainterPath curve, fill;
    // The curve is sampled at 121 points (x = 0, 1/120, … 1). f = 0 maps to the grid's bottom and
    // f = 1 to its top, and values outside 0..1 leave the grid.
    const int n = 120;
    for (int i = 0; i <= n; ++i) {
        const qreal x = qreal(i) / n;
        const QPointF pt(g.left() + x * g.width(), g.bottom() - f(x) * g.height());
        if (i == 0) {
            curve.moveTo(pt);
            // The fill starts at the bottom-left corner, follows the same points and closes along
            // the bottom edge. The translucent area is therefore the region under the curve.
            fill.moveTo(g.left(), g.bottom());
        }
        curve.lineTo(pt);
        fill.lineTo(pt);
    }
    fill.lineTo(g.right(), g.bottom());
    fill.closeSubpath();
    QColor under = kAccent;
    under.setAlpha(60);
    p.setPen(Qt::NoPen);
    p.setBrush(under);
    p.drawPath(fill);
    p.setPen(QPen(kAccent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);

    if (phaseHint) {
        QPainterPath phase;
        for (int i = 0; i <= n; ++i) {
            const qreal x = qreal(i) / n;
            // The dashed amber curve falls from about 0.85 at x = 0 to about 0.15 at x = 1,
            // crossing 0.5 in the middle. At x = 0, tanh(−4.5) ≈ −1, so y ≈ 0.5 + 0.35.
            const qreal y = 0.5 - 0.35 * std::tanh((x - 0.5) * 9);
            const QPointF pt(g.left() + x * g.width(), g.bottom() - y * g.height());
            if (i == 0)
                phase.moveTo(pt);
            else
                phase.lineTo(pt);
        }
        p.setPen(QPen(kAmber, 1.2, Qt::DashLine));
        p.drawPath(phase);
    }
}

qreal sigmoid(qreal x)
{
    // 0.5 at x = 0, tending to 0 for large negative x and to 1 for large positive x.
    return 1 / (1 + std::exp(-x));
}
qreal bump(qreal x, qreal centre, qreal width)
{
    // A Gaussian: 1 at centre, and 1/e at centre ± width.
    return std::exp(-std::pow((x - centre) / width, 2));
}

// ---- pictures ------------------------------------------------------------------------------

// A tab of the mixer window; a disabled tab is drawn dimmer than any enabled one, the
// selected one keeping a dark trace of its colour.
Painter tab(const QString& caption, bool on, bool disabled = false)
{
    // Four looks. An enabled selected tab gets a lit accent face. An enabled unselected tab gets a
    // grey outline on dark fill. Disabled tabs get darker fills, and a disabled selected one keeps
    // kAccent darkened by 300/500. Text on any disabled tab is the same dim grey whether selected
    // or not.
    return [=](QPainter& p, const QRectF& r) {
        const QRectF f = inset(r, 1);
        if (on && !disabled) {
            buttonFace(p, f, true, kAccent, 6);
        } else {
            p.setPen(
                QPen(disabled ? (on ? kAccent.darker(300) : QColor(52, 52, 52)) : QColor(88, 88, 88), 1));
            p.setBrush(disabled ? (on ? kAccent.darker(500) : QColor(24, 24, 24)) : QColor(40, 40, 40));
            p.drawRoundedRect(inset(f, 0.5), 6, 6);
        }
        const QColor text = disabled ? QColor(82, 82, 82) : on ? QColor(Qt::white) : QColor(170, 170, 170);
        fittedText(p, inset(f, 4), caption, text, 14);
    };
}

Painter caption(const QString& text, bool lit = false, const QColor& litColour = kAccent, qreal px = 13)
{
    // The painter captures its arguments by value, so temporaries passed here stay valid until
    // main calls it.
    return [=](QPainter& p, const QRectF& r) { captionButton(p, r, text, lit, litColour, px); };
}

Painter plainPanel(const QString& text = QString(), const QColor& stripe = kAccent, qreal band = 0)
{
    return [=](QPainter& p, const QRectF& r) { panel(p, r, text, stripe, band); };
}

Painter textLabel(const QString& text, const QColor& colour = kText, qreal px = 12)
{
    return [=](QPainter& p, const QRectF& r) { fittedText(p, r, text, colour, px); };
}

Painter roundIcon(bool lit, const QColor& litColour,
                  std::function<void(QPainter&, const QRectF&, QColor)> symbol,
                  const QString& text = QString())
{
    // The symbol box is sized from the width alone, so r is taken to be square (every caller uses
    // 48 × 48). Without text the symbol takes the middle half. With text, at 48 px, the symbol is
    // 19.2 px square from 7.68 px down and the text fills a 33.6 × 10.56 box from 27.84 px down.
    return [=](QPainter& p, const QRectF& r) {
        roundFace(p, r, lit, litColour);
        const QColor c = lit ? QColor(Qt::white) : QColor(200, 200, 200);
        const qreal s = r.width();
        if (text.isEmpty()) {
            symbol(p, QRectF(r.left() + s * 0.25, r.top() + s * 0.25, s * 0.5, s * 0.5), c);
        } else {
            symbol(p, QRectF(r.left() + s * 0.3, r.top() + s * 0.16, s * 0.4, s * 0.4), c);
            fittedText(p, QRectF(r.left() + s * 0.15, r.top() + s * 0.58, s * 0.7, s * 0.22), text, c, 11);
        }
    };
}

// Two-way switch with the active side lit: left when `leftActive`.
Painter toggle(const QString& left, const QString& right, bool leftActive, const QColor& litColour = kAccent)
{
    return [=](QPainter& p, const QRectF& r) {
        // The whole switch is drawn unlit first, then the active half is drawn lit on top.
        buttonFace(p, r, false, kAccent, qMin<qreal>(6, r.height() / 4));
        // The left half runs from 2 px in to the centre, the right half from the centre to 2 px
        // before the edge; each is 4 px shorter than r.
        const QRectF l(r.left() + 2, r.top() + 2, r.width() / 2 - 2, r.height() - 4);
        const QRectF rt(r.center().x(), r.top() + 2, r.width() / 2 - 2, r.height() - 4);
        const QRectF lit = leftActive ? l : rt;
        buttonFace(p, lit, true, litColour, qMin<qreal>(5, r.height() / 4));
        // Text is at most 14 px or 55% of the height. The 37 px STEREO switch gets 14 and the 24
        // px Q switch 13.2, before fittedText shrinks either further.
        const qreal px = qMin<qreal>(14, r.height() * 0.55);
        fittedText(p, inset(l, 2), left, leftActive ? QColor(Qt::white) : kDim, px);
        fittedText(p, inset(rt, 2), right, leftActive ? kDim : QColor(Qt::white), px);
    };
}

Painter filterPicture(std::function<qreal(qreal)> f, bool phase = false)
{
    // f is copied into the painter, so the lambda passed in by the caller is kept alive with the
    // picture.
    return [=](QPainter& p, const QRectF& r) { responsePlate(p, r, f, phase); };
}

// The caption band of the strips whose caption is a label of the form: the label draws
// in the style's default text colour (black), so the band is light.
const QColor kLabelBand(154, 161, 164);

// Mixer strip background: caption band (the caption itself is a label of the form),
// fader slot and meter well at the form's positions.
Painter mixerStrip(const QColor& stripe, qreal sliderX, qreal sliderTop, qreal sliderBottom)
{
    return [=](QPainter& p, const QRectF& r) {
        // A 17 px light band with no caption. The slot is shortened by 26 px at each end of the
        // given slider range, so the analog strip (76 to 280) gets a groove from 102 to 254.
        panel(p, r, QString(), stripe, 17, 12, kLabelBand);
        verticalSlot(p, sliderX, sliderTop + 26, sliderBottom - 26);
        // The meter well sits at the same place whatever stripe or slider is passed.
        meterWell(p, QRectF(80, 50, 15, 250));
    };
}

Painter channelStrip(const QColor& stripe)
{
    return [=](QPainter& p, const QRectF& r) {
        // The band is 22 px. The 13-tick slot runs from 53 to 264 at x = 35, and two divider lines
        // at y 100 and 250 cross the area right of the meter.
        panel(p, r, QString(), stripe, 22, 12, kLabelBand);
        verticalSlot(p, 35, 27 + 26, 290 - 26, 13);
        meterWell(p, QRectF(105, 55, 15, 250));
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.drawLine(QPointF(126, 100), QPointF(172, 100));
        p.drawLine(QPointF(126, 250), QPointF(172, 250));
    };
}

Painter limiterPanel()
{
    return [=](QPainter& p, const QRectF& r) {
        panel(p, r, QString(), kAmber, 22, 12, kLabelBand);
        // Nine ticks over the shortened range 54 to 252. The four unit captions are drawn right of
        // the meter at fixed heights.
        verticalSlot(p, 39, 28 + 26, 278 - 26, 9);
        meterWell(p, QRectF(82, 55, 15, 250));
        const QStringList names{QStringLiteral("Vpk"), QStringLiteral("OHM"), QStringLiteral("WATT"),
                                QStringLiteral("dBu")};
        const qreal ys[] = {45, 87, 127, 169};
        for (int i = 0; i < names.size(); ++i)
            fittedText(p, QRectF(104, ys[i], 72, 12), names[i], kDim, 10);
    };
}

// Compressor and EQ editing panels: caption band, read-out well, slider slot.
Painter editPanel(const QString& text, const QRectF& readout, qreal slotLeft, qreal slotRight, qreal slotY,
                  const QStringList& scale = QStringList(), qreal band = 19)
{
    // Each part is optional. An empty readout draws no well, slotRight ≤ slotLeft draws no slot,
    // and an empty scale draws no labels. The scale is inset 12 px from each slot end and sits 7
    // px below the slot's centre line.
    return [=](QPainter& p, const QRectF& r) {
        panel(p, r, text, kAmber, band, 13);
        if (!readout.isEmpty())
            recess(p, readout.adjusted(-2, -2, 2, 2), 4);
        if (slotRight > slotLeft)
            horizontalSlot(p, slotLeft, slotRight, slotY);
        if (!scale.isEmpty())
            scaleLabels(p, slotLeft + 12, slotRight - 12, slotY + 7, scale);
    };
}

Painter sliderHandleVertical()
{
    return [](QPainter& p, const QRectF& r) {
        // A vertical gradient with a sharp step between 48% and 52% of the height. Grip lines are
        // 7 and 14 px above and below the centre, and the centre line is white, 2 px thick.
        const QRectF f = inset(r, 1);
        QLinearGradient g(f.topLeft(), f.bottomLeft());
        g.setColorAt(0, QColor(200, 200, 200));
        g.setColorAt(0.48, QColor(120, 120, 120));
        g.setColorAt(0.52, QColor(110, 110, 110));
        g.setColorAt(1, QColor(70, 70, 70));
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(g);
        p.drawRoundedRect(f, 3, 3);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        for (int i = -2; i <= 2; ++i) {
            if (i == 0)
                continue;
            const qreal y = f.center().y() + i * 7;
            p.drawLine(QPointF(f.left() + 5, y), QPointF(f.right() - 5, y));
        }
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(f.left() + 3, f.center().y()), QPointF(f.right() - 3, f.center().y()));
    };
}

Painter sliderHandleHorizontalPicture()
{
    return [](QPainter& p, const QRectF& r) {
        // The gradient runs left to right, and an amber line marks the handle's centre.
        const QRectF f = inset(r, 1);
        QLinearGradient g(f.topLeft(), f.topRight());
        g.setColorAt(0, QColor(190, 190, 190));
        g.setColorAt(0.5, QColor(115, 115, 115));
        g.setColorAt(1, QColor(70, 70, 70));
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(g);
        p.drawRoundedRect(f, 3, 3);
        p.setPen(QPen(kAmber, 2));
        p.drawLine(QPointF(f.center().x(), f.top() + 3), QPointF(f.center().x(), f.bottom() - 3));
    };
}

Painter headerBackground()
{
    return [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(62, 62, 62));
        g.setColorAt(1, QColor(32, 32, 32));
        p.fillRect(r, g);
        // A 2 px accent line along the bottom of the band.
        p.fillRect(QRectF(0, r.bottom() - 2, r.width(), 2), kAccent);
        p.setPen(QPen(QColor(24, 24, 24), 1));
        // Each divider is a dark line with a lighter line one pixel to its right, giving an
        // engraved groove. The positions are fixed for the 1024 px wide header.
        for (qreal x : {110.0, 300.0, 480.0, 588.0, 880.0})
            p.drawLine(QPointF(x, 6), QPointF(x, r.height() - 8));
        p.setPen(QPen(QColor(80, 80, 80), 1));
        for (qreal x : {111.0, 301.0, 481.0, 589.0, 881.0})
            p.drawLine(QPointF(x, 6), QPointF(x, r.height() - 8));
        // The two read-out captions also sit at fixed coordinates on the 1024 × 61 canvas.
        fittedText(p, QRectF(742, 38, 128, 14), QStringLiteral("UNIT"), kDim, 10);
        fittedText(p, QRectF(890, 38, 130, 14), QStringLiteral("COMPUTER"), kDim, 10);
    };
}

Painter tabBackgroundPicture()
{
    return [](QPainter& p, const QRectF& r) {
        // The area below the tab row is the window colour. The top 48 px get a darker gradient
        // closed by a 1 px blue line at y = 48.
        p.fillRect(r, kBack);
        QLinearGradient g(QPointF(0, 0), QPointF(0, 48));
        g.setColorAt(0, QColor(34, 34, 34));
        g.setColorAt(1, QColor(24, 24, 24));
        p.fillRect(QRectF(0, 0, r.width(), 48), g);
        p.fillRect(QRectF(0, 48, r.width(), 1), QColor(0, 90, 140));
    };
}

Painter globalBackgroundPicture()
{
    // Tiled vertically by the style sheet, so every column is one colour.
    return [](QPainter& p, const QRectF& r) {
        p.fillRect(r, kBack);
        // Columns from x = 935 rightwards are darker behind a 1 px lighter edge, and a 3 px blue
        // stripe runs down the left side.
        p.fillRect(QRectF(935, 0, r.width() - 935, r.height()), QColor(42, 42, 42));
        p.fillRect(QRectF(935, 0, 1, r.height()), QColor(70, 70, 70));
        p.fillRect(QRectF(0, 0, 3, r.height()), QColor(0, 110, 170));
    };
}

Painter appIcon()
{
    return [](QPainter& p, const QRectF& r) {
        // On the 512 px canvas the tile is 480 px square with 90 px corners and a 12 px accent
        // border. The text box starts 40 px below the tile's top and is 240 px high.
        const QRectF f = inset(r, 16);
        QLinearGradient g(f.topLeft(), f.bottomLeft());
        g.setColorAt(0, QColor(70, 70, 70));
        g.setColorAt(1, QColor(24, 24, 24));
        p.setPen(QPen(kAccent, 12));
        p.setBrush(g);
        p.drawRoundedRect(f, 90, 90);
        p.setFont(captionFont(190));
        p.setPen(Qt::white);
        p.drawText(QRectF(f.left(), f.top() + 40, f.width(), 240), Qt::AlignCenter, QStringLiteral("ZOR"));
        QPainterPath wave;
        for (int i = 0; i <= 200; ++i) {
            const qreal x = f.left() + 70 + (f.width() - 140) * i / 200.0;
            const qreal y = f.top() + 360 + 36 * std::sin(i / 200.0 * 4 * M_PI);
            if (i == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        p.setPen(QPen(kAccent, 14, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    };
}

Painter outputMute(int output, bool muted)
{
    return [=](QPainter& p, const QRectF& r) {
        // The red face is lit only while muted.
        roundFace(p, r, muted, kRed);
        const QColor c = muted ? QColor(Qt::white) : QColor(210, 210, 210);
        // The fixed 26 × 20 speaker box at x = 15 is horizontally centred on the 56 px canvas (15
        // + 26 + 15). The caption reads "MUTE n" when muted and "OUT n" otherwise.
        speakerSymbol(p, QRectF(r.left() + 15, r.top() + 9, 26, 20), c, muted);
        fittedText(p, QRectF(r.left() + 10, r.top() + 31, r.width() - 20, 14),
                   muted ? QStringLiteral("MUTE %1").arg(output) : QStringLiteral("OUT %1").arg(output), c,
                   11);
    };
}

Painter powerButton(bool running)
{
    // Unchecked look: the unit runs (lit); checked look: standby (dark, red symbol).
    return [=](QPainter& p, const QRectF& r) {
        // running lights the face green with a white symbol; otherwise the face is dark and the
        // symbol red. The symbol fills the middle 56%, 22% in from each side.
        roundFace(p, r, running, kGreen);
        powerSymbol(p,
                    QRectF(r.left() + r.width() * 0.22, r.top() + r.height() * 0.22, r.width() * 0.56,
                           r.height() * 0.56),
                    running ? QColor(Qt::white) : kRed);
    };
}

Painter globalButtonPicture()
{
    return [](QPainter& p, const QRectF& r) {
        buttonFace(p, r, false);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        const qreal cy = r.center().y();
        // The left-pointing triangle spans x 10 to 24, 20 px tall around the vertical centre; the
        // caption takes the rest from x = 28.
        p.drawPath(triangle(QPointF(10, cy), QPointF(24, cy - 10), QPointF(24, cy + 10)));
        fittedText(p, QRectF(28, 6, r.width() - 34, r.height() - 12), QStringLiteral("ALL\nUNITS"), kText,
                   14);
    };
}

Painter inputsPicture()
{
    return [](QPainter& p, const QRectF& r) {
        panel(p, r, QString(), kAccent, 0);
        // A 44 px circle centred horizontally, 12 px from the top, holding a single 28 px glyph.
        // The caption goes in a band from y 62 to 90.
        const QRectF circle(r.center().x() - 22, 12, 44, 44);
        p.setPen(QPen(kAccent, 2));
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(circle);
        fittedText(p, circle, QString(QChar(0x03A3)), kText, 28);
        fittedText(p, QRectF(4, 62, r.width() - 8, 28), QStringLiteral("INPUT MIX"), kText, 13);
    };
}

Painter inputDestination(int input)
{
    return [=](QPainter& p, const QRectF& r) {
        panel(p, r, QString(), kAccent, 0);
        // A small meter well on the left, a right-pointing arrow at x 44 to 54, then the two-line
        // caption.
        meterWell(p, QRectF(20, 20, 16, 31));
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPath(triangle(QPointF(44, 28), QPointF(54, 34), QPointF(44, 40)));
        fittedText(p, QRectF(56, 12, r.width() - 60, 44), QStringLiteral("INPUT\n%1").arg(input), kText, 14);
    };
}

Painter description(const QString& title, const QString& body)
{
    return [=](QPainter& p, const QRectF& r) {
        // The panel is inset 4 px in the canvas, but the body text box uses canvas coordinates. It
        // is left/top aligned, not bold and at most 11 px.
        panel(p, inset(r, 4), title, kAccent, 20, 11);
        fittedText(p, QRectF(12, 30, r.width() - 24, r.height() - 40), body, kDim, 11,
                   Qt::AlignLeft | Qt::AlignTop, false);
    };
}

Painter backArrowCaption(const QString& text)
{
    return [=](QPainter& p, const QRectF& r) {
        buttonFace(p, r, false);
        const qreal cy = r.center().y();
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        // Same layout as the global button, shifted: triangle x 8 to 20, text from x = 24.
        p.drawPath(triangle(QPointF(8, cy), QPointF(20, cy - 9), QPointF(20, cy + 9)));
        fittedText(p, QRectF(24, 4, r.width() - 28, r.height() - 8), text, kText, 13);
    };
}

Painter bandButton(int band, bool on)
{
    return [=](QPainter& p, const QRectF& r) {
        buttonFace(p, inset(r, 1), false, kAccent, 5);
        // A 10 px LED at x = 10 is bright green when on and dark green when off. The caption "BAND
        // n" is white when on and dim otherwise.
        const QRectF led(10, r.center().y() - 5, 10, 10);
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(on ? kGreen : QColor(30, 50, 36));
        p.drawEllipse(led);
        fittedText(p, QRectF(24, 4, r.width() - 30, r.height() - 8), QStringLiteral("BAND %1").arg(band),
                   on ? QColor(Qt::white) : kDim, 13);
    };
}

Painter eqOutputPanel()
{
    return [](QPainter& p, const QRectF& r) {
        panel(p, r, QStringLiteral("OUTPUT"), kAmber, 22, 13);
        meterWell(p, QRectF(53, 68, 15, 221), QStringLiteral("1"));
        meterWell(p, QRectF(90, 68, 15, 221), QStringLiteral("2"));
        p.setFont(captionFont(8, false));
        p.setPen(kDim);
        const QStringList marks{QStringLiteral("0"), QStringLiteral("-10"), QStringLiteral("-20"),
                                QStringLiteral("-30"), QStringLiteral("-40")};
        for (int i = 0; i < marks.size(); ++i) {
            // Five marks spread over the 221 px well height: y = 68, 123.25, 178.5, 233.75, 289.
            // The first and last match the wells' top and bottom.
            const qreal y = 68 + 221.0 * i / (marks.size() - 1);
            p.drawText(QRectF(14, y - 6, 34, 12), Qt::AlignRight | Qt::AlignVCenter, marks[i]);
        }
    };
}

Painter crossoverFilterPanel(int output)
{
    return [=](QPainter& p, const QRectF& r) {
        panel(p, r, QStringLiteral("OUTPUT %1 CROSSOVER").arg(output), kAccent, 24, 14);
        // The two halves each hold a title, a 169 × 76 read-out well and a slot, separated by a
        // vertical line at the canvas centre.
        fittedText(p, QRectF(14, 40, 165, 22), QStringLiteral("HIGH PASS"), kText, 13);
        fittedText(p, QRectF(188, 40, 165, 22), QStringLiteral("LOW PASS"), kText, 13);
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.drawLine(QPointF(r.center().x(), 36), QPointF(r.center().x(), r.height() - 12));
        recess(p, QRectF(12, 103, 169, 76), 4);
        recess(p, QRectF(186, 103, 169, 76), 4);
        horizontalSlot(p, 10, 180, 194);
        horizontalSlot(p, 186, 356, 194);
        // Under the centre of the sliders' 55-pixel handle at either end of its travel.
        scaleLabels(
            p, 31.5, 154.5, 210,
            {QStringLiteral("20"), QStringLiteral("200"), QStringLiteral("2k"), QStringLiteral("20k")});
        scaleLabels(
            p, 211.5, 334.5, 210,
            {QStringLiteral("20"), QStringLiteral("200"), QStringLiteral("2k"), QStringLiteral("20k")});
    };
}

Painter crossoverOutputStrip(int output)
{
    return [=](QPainter& p, const QRectF& r) {
        panel(p, r, QStringLiteral("OUTPUT %1").arg(output), kAccent, 24, 13);
        // The level meter sits at x = 50 for output 1 and x = 47 for output 2; the limiter meter
        // is at x = 85 for both.
        const qreal levelX = output == 1 ? 50 : 47;
        meterWell(p, QRectF(levelX, 70, 15, 221), QStringLiteral("LVL"));
        meterWell(p, QRectF(85, 70, 15, 221), QStringLiteral("LIM"));
    };
}

Painter rmsLimiterPanel()
{
    return [](QPainter& p, const QRectF& r) {
        panel(p, r, QString(), kAmber, 22, 12, kLabelBand);
        // Nine ticks over 48 to 233. Unit captions sit under the slot and under the meter.
        verticalSlot(p, 32, 22 + 26, 259 - 26, 9);
        meterWell(p, QRectF(100, 50, 16, 262));
        fittedText(p, QRectF(3, 266, 55, 14), QStringLiteral("dBu"), kDim, 10);
        fittedText(p, QRectF(118, 268, 47, 14), QStringLiteral("REL ms"), kDim, 10);
    };
}

Painter plusGroup(bool lit)
{
    return [=](QPainter& p, const QRectF& r) {
        buttonFace(p, r, lit);
        p.setPen(QPen(lit ? QColor(Qt::white) : kAccent, 3, Qt::SolidLine, Qt::RoundCap));
        // The plus sign has 7 px arms around x = 15. The lit look draws it white on accent, the
        // unlit one in accent.
        const QPointF c(15, r.center().y());
        p.drawLine(c - QPointF(7, 0), c + QPointF(7, 0));
        p.drawLine(c - QPointF(0, 7), c + QPointF(0, 7));
        fittedText(p, QRectF(25, 3, r.width() - 29, r.height() - 6), QStringLiteral("NEW\nGROUP"),
                   lit ? QColor(Qt::white) : kText, 12);
    };
}

Painter groupHeader()
{
    return [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(72, 72, 72));
        g.setColorAt(1, QColor(38, 38, 38));
        p.setPen(QPen(kEdge, 1));
        p.setBrush(g);
        p.drawRoundedRect(inset(r, 0.5), 6, 6);
        // A 3 px accent bar inside the left edge. The divider lines at x 290 and 570 are placed
        // for the 890 px canvas.
        p.fillRect(QRectF(1, 6, 3, r.height() - 12), kAccent);
        p.setPen(QPen(QColor(28, 28, 28), 1));
        p.drawLine(QPointF(290, 8), QPointF(290, r.height() - 8));
        p.drawLine(QPointF(570, 8), QPointF(570, r.height() - 8));
    };
}

Painter unitTile()
{
    return [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(74, 74, 74));
        g.setColorAt(1, QColor(40, 40, 40));
        p.setPen(QPen(kEdge, 1));
        p.setBrush(g);
        p.drawRoundedRect(inset(r, 0.5), 7, 7);
        // A fixed recess near the right end of the 440 × 75 tile.
        recess(p, QRectF(337, 15, 44, 49), 3);
    };
}

Painter logo()
{
    return [](QPainter& p, const QRectF& r) {
        // The brand text gets the first 50 px and the subtitle the rest, left aligned and
        // vertically centred.
        fittedText(p, QRectF(2, 0, 50, r.height()), QStringLiteral("ZOR"), kAccent, 22);
        fittedText(p, QRectF(54, 2, r.width() - 56, r.height() - 4), QStringLiteral("DSP POWER AMPLIFIER"),
                   kDim, 10, Qt::AlignLeft | Qt::AlignVCenter);
    };
}

Painter squareSymbolButton(bool lit, std::function<void(QPainter&, const QRectF&, QColor)> symbol,
                           const QColor& litColour = kAccent)
{
    return [=](QPainter& p, const QRectF& r) {
        buttonFace(p, r, lit, litColour, 4);
        // The symbol box is inset 22% of the width on every side, 10.56 px on a 48 px button.
        symbol(p, inset(r, r.width() * 0.22), lit ? QColor(Qt::white) : QColor(210, 210, 210));
    };
}

std::vector<Picture> pictures()
{
    // The list order is the drawing order and the order of the resource listing. main rejects a
    // repeated name, so each name may appear only once here.
    std::vector<Picture> list;
    auto add = [&list](const QString& name, int w, int h, Painter draw) {
        // The painter is moved into the entry. Painters built once and added twice, such as
        // typePanel, are passed by value, so each add gets its own copy.
        list.push_back({name, QSize(w, h), std::move(draw)});
    };

    // Application
    add("icon.png", 512, 512, appIcon());

    // Mixer window frames and tabs
    add("headerFramBackground.png", 1024, 61, headerBackground());
    add("tabBackground.png", 1024, 691, tabBackgroundPicture());
    // Each row yields four 76 × 44 pictures: the off and on names as written, plus base +
    // "DisabledOff.png" and base + "DisabledOn.png". The seven rows give 28 files.
    const struct
    {
        const char* off;
        const char* on;
        const char* base; // of the disabled pictures' names
        const char* text;
    } tabs[] = {{"inputMixerOff.png", "InputMixerOn.png", "inputMixer", "INPUT\nMIXER"},
                {"levelsOff.png", "levelsOn.png", "levels", "LEVELS"},
                {"inputEQ1Off.png", "inputEQ1On.png", "inputEQ1", "INPUT\nEQ1"},
                {"inputEQ2Off.png", "inputEQ2On.png", "inputEQ2", "INPUT\nEQ2"},
                {"xoverOff.png", "xoverOn.png", "xover", "X-OVER"},
                {"outputEQ1Off.png", "outputEQ1On.png", "outputEQ1", "OUTPUT\nEQ1"},
                {"outputEQ2Off.png", "outputEQ2On.png", "outputEQ2", "OUTPUT\nEQ2"}};
    for (const auto& t : tabs) {
        add(t.off, 76, 44, tab(t.text, false));
        add(t.on, 76, 44, tab(t.text, true));
        add(QString::fromLatin1(t.base) + QStringLiteral("DisabledOff.png"), 76, 44,
            tab(t.text, false, true));
        add(QString::fromLatin1(t.base) + QStringLiteral("DisabledOn.png"), 76, 44, tab(t.text, true, true));
    }

    // Top panel
    add("globalButton.png", 88, 48, globalButtonPicture());
    add("powerOn.png", 56, 56, powerButton(true));
    add("powerOff.png", 56, 56, powerButton(false));
    add("opUnmute1Button.png", 56, 56, outputMute(1, false));
    add("opMute1Button.png", 56, 56, outputMute(1, true));
    add("opUnute2Button.png", 56, 56, outputMute(2, false));
    add("opMute2Button.png", 56, 56, outputMute(2, true));
    // The label strip is filled opaque, so finished() stores it without alpha.
    add("deviceLabel.png", 158, 17, [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(24, 24, 24));
        p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), kAccent);
        fittedText(p, r, QStringLiteral("UNIT NAME"), kDim, 11);
    });
    // The two store pictures are one and the same.
    add("storeOff.png", 58, 28, caption("STORE"));
    // Both names get the same unlit caption painter.
    add("storeOn.png", 58, 28, caption("STORE"));
    add("recallButton.png", 58, 28, caption("RECALL"));

    // Input mixer page
    add("analogBackground.png", 146, 315, mixerStrip(kAccent, 32, 76, 280));
    add("aesBackground.png", 146, 315, mixerStrip(kAmber, 33, 22, 280));
    add("aesInputMixer.png", 136, 18, textLabel("AES INPUT MODE", kDim, 11));
    add("aes_description.png", 149, 147,
        description("INPUT MIXER",
                    "Each input is a mix\nof ANALOG 1, ANALOG 2,\nAES 1 and AES 2.\n\nAES -> ANALOG feeds\n"
                    "the AES sources from\nthe analog inputs."));
    add("aesToAnalogOff.png", 130, 40, caption("AES -> ANALOG", false));
    add("aesToAnalogOn.png", 130, 40, caption("AES -> ANALOG", true));
    add("inputsLabel.png", 144, 95, inputsPicture());
    add("input1Label.png", 99, 68, inputDestination(1));
    add("input2Label.png", 99, 68, inputDestination(2));
    add("muteOff.png", 36, 36, caption("MUTE", false, kRed, 10));
    add("muteOn.png", 36, 36, caption("MUTE", true, kRed, 10));
    add("sliderHandle.png", 32, 56, sliderHandleVertical());
    // The off look lights the right-hand "2-WAY" side in grey; the on look lights "STEREO" in
    // accent.
    add("stereoOff.png", 130, 37, toggle("STEREO", "2-WAY", false, QColor(110, 110, 110)));
    add("stereoOn.png", 130, 37, toggle("STEREO", "2-WAY", true));

    // Levels page
    add("input1Background.png", 180, 323, channelStrip(kAccent));
    add("output1Background.png", 180, 323, channelStrip(kGreen));
    add("zorunitlimiter1Background.png", 180, 323, limiterPanel());
    add("limiter_description.png", 149, 147,
        description("LIMITER",
                    "Vpk: peak volts\nOHM: load impedance\nWATT: power into load\ndBu: threshold level\n\n"
                    "All show the same\nthreshold."));
    add("linkOff.png", 60, 39, [](QPainter& p, const QRectF& r) {
        buttonFace(p, inset(r, 1), false);
        chainSymbol(p, QRectF(12, 6, 36, 12), kDim, false);
        fittedText(p, QRectF(4, 21, r.width() - 8, 14), QStringLiteral("LINK"), kDim, 11);
    });
    add("linkeOn.png", 60, 39, [](QPainter& p, const QRectF& r) {
        buttonFace(p, inset(r, 1), true);
        chainSymbol(p, QRectF(12, 6, 36, 12), Qt::white, true);
        fittedText(p, QRectF(4, 21, r.width() - 8, 14), QStringLiteral("LINKED"), Qt::white, 11);
    });
    add("EQDLYButtonOff.png", 36, 36, caption("EQ\nDLY", false, kAccent, 11));
    add("buttonBackground.png", 40, 40, caption("RMS\nLIM", false, kAccent, 11));
    add("phaseNormalButton.png", 36, 36, caption(QString(QChar(0x00D8)) + "\n0", false, kAccent, 12));
    add("phaseInverted.png", 36, 36, caption(QString(QChar(0x00D8)) + "\n180", true, kAccent, 12));
    add("toInputMixer.png", 112, 48, backArrowCaption("INPUT\nMIXER"));
    add("relsease.png", 43, 14, textLabel("RELEASE", kDim, 10));

    // EQ pages
    add("editButtonOff.png", 87, 43, caption("EDIT", false, kAccent, 14));
    add("editButtonOn.png", 87, 43, caption("EDIT", true, kAccent, 14));
    // Ten bands with an off and an on picture each give twenty files, enableSumButton1Off.png to
    // enableSumButton10On.png.
    for (int n = 1; n <= 10; ++n) {
        add(QStringLiteral("enableSumButton%1Off.png").arg(n), 87, 45, bandButton(n, false));
        add(QStringLiteral("enableSumButton%1On.png").arg(n), 87, 45, bandButton(n, true));
    }
    // The Q button's "On" picture is the Q view, its "Off" picture the bandwidth view.
    add("QButtonOff.png", 118, 24, toggle("Q", "BW", false));
    // toggle(..., true) lights the left "Q" half.
    add("QButtonOn.png", 118, 24, toggle("Q", "BW", true));
    add("bandwidth.png", 219, 164, editPanel("Q / BANDWIDTH", QRectF(18, 25, 184, 72), 8, 212, 113, {}, 19));
    // The slot runs under the delay slider (4 to 141).
    add("delay.png", 145, 164, editPanel("DELAY", QRectF(20, 25, 108, 72), 6, 139, 116, {}, 19));
    add("frequency.png", 219, 164,
        editPanel(
            "FREQUENCY", QRectF(18, 25, 184, 72), 8, 212, 113,
            {QStringLiteral("20"), QStringLiteral("200"), QStringLiteral("2k"), QStringLiteral("20k")}));
    add("gain.png", 219, 164,
        editPanel("GAIN", QRectF(18, 25, 184, 72), 8, 212, 113,
                  {QStringLiteral("-12"), QStringLiteral("-6"), QStringLiteral("0"), QStringLiteral("+6"),
                   QStringLiteral("+12")}));
    // "type" and "filterBackground" are one and the same picture.
    const Painter typePanel = editPanel("FILTER TYPE", QRectF(44, 40, 131, 51), 0, 0, 0);
    add("type.png", 219, 164, typePanel);
    // Filled opaque with the same near-black as the response plates.
    add("typeBackground.png", 131, 51,
        [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(12, 12, 12)); });
    add("eqOutputBackground.png", 153, 381, eqOutputPanel());
    add("fillerBackground.png", 145, 89, plainPanel());
    add("eqRizeButtonOff.png", 23, 23, [](QPainter& p, const QRectF& r) {
        buttonFace(p, r, false, kAccent, 3);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Fixed coordinates for the 23 px canvas: a diagonal from (6,17) to (17,6) with arrowheads
        // at both ends.
        p.drawLine(QPointF(6, 17), QPointF(17, 6));
        p.drawLine(QPointF(11, 6), QPointF(17, 6));
        p.drawLine(QPointF(17, 6), QPointF(17, 12));
        p.drawLine(QPointF(6, 17), QPointF(6, 11));
        p.drawLine(QPointF(6, 17), QPointF(12, 17));
    });
    add("saveEQWindowButtonOff.png", 23, 18, caption("PNG", false, kAccent, 9));
    add("tracerButtonOff.png", 18, 18, caption("T", false, kAccent, 12));
    add("tracerButtonOn.png", 18, 18, caption("T", true, kAccent, 12));
    add("sliderHandleHorizontal.png", 55, 20, sliderHandleHorizontalPicture());

    // Crossover page
    add("output1Filter.png", 366, 253, crossoverFilterPanel(1));
    add("output2Filter.png", 366, 253, crossoverFilterPanel(2));
    add("xoveroutput1.png", 145, 395, crossoverOutputStrip(1));
    add("xoveroutput2.png", 145, 395, crossoverOutputStrip(2));
    add("xoverFillBackground .png", 282, 251, [](QPainter& p, const QRectF& r) {
        panel(p, r, QString(), kAccent, 0);
        // Large dim text inset 40 px, as a watermark on a bandless panel.
        fittedText(p, inset(r, 40), QStringLiteral("ZOR\nCROSSOVER"), QColor(72, 72, 72), 30);
    });

    // RMS limiter pages
    add("developmentModeLimiter1Background.png", 170, 325, rmsLimiterPanel());
    // All six compressor panels share this read-out rectangle and a slot at y = 127 from 8 to 162.
    const QRectF compressorReadout(10, 40, 150, 60);
    const struct
    {
        const char* file;
        const char* text;
    } compressor[] = {{"attackBackground.png", "ATTACK"},   {"gainBackground.png", "GAIN"},
                      {"holdBackground.png", "HOLD"},       {"ratioBackground.png", "RATIO"},
                      {"releaseBackground.png", "RELEASE"}, {"tresholdBackground.png", "THRESHOLD"}};
    for (const auto& c : compressor)
        add(c.file, 170, 160,
            editPanel(c.text, compressorReadout, 8, 162, 127)); // under the slider (6 to 164)
    add("Input1.png", 45, 20, textLabel("INPUT 1", kText, 11));
    add("Input2.png", 45, 20, textLabel("INPUT 2", kText, 11));
    add("Output1.png", 50, 20, textLabel("OUTPUT 1", kText, 11));
    add("Output2.png", 50, 20, textLabel("OUTPUT 2", kText, 11));

    // EQ window
    add("eqRizeButtonOn.png", 48, 28, backArrowCaption("BACK"));

    // Main window, group widgets and unit tiles
    add("globalBackground.png", 1024, 768, globalBackgroundPicture());
    add("newGroupOff.png", 63, 33, plusGroup(false));
    add("newGroupOn.png", 63, 33, plusGroup(true));
    add("groupwidgetBackground.png", 890, 70, groupHeader());
    add("dropdownOff.png", 48, 48,
        squareSymbolButton(false, [](QPainter& p, const QRectF& r, QColor c) { chevron(p, r, c, false); }));
    add("dropdownOn.png", 48, 48,
        squareSymbolButton(true, [](QPainter& p, const QRectF& r, QColor c) { chevron(p, r, c, true); }));
    // Returns a symbol painter with crossed captured by value, so each icon keeps its own setting.
    const auto speaker = [](bool crossed) {
        return [crossed](QPainter& p, const QRectF& r, QColor c) { speakerSymbol(p, r, c, crossed); };
    };
    add("globalMuteOff.png", 48, 48, roundIcon(false, kRed, speaker(false), QStringLiteral("MUTE")));
    add("globalMuteOn.png", 48, 48, roundIcon(true, kRed, speaker(true), QStringLiteral("MUTED")));
    const auto gear = [](QPainter& p, const QRectF& r, QColor c) { gearSymbol(p, r, c); };
    add("setupButtonOff.png", 48, 48, roundIcon(false, kAccent, gear, QStringLiteral("SETUP")));
    add("setupButtonOn.png", 48, 48, roundIcon(true, kAccent, gear, QStringLiteral("SETUP")));
    add("deleteGroupButtonOff.png", 48, 48,
        roundIcon(
            false, kRed,
            [](QPainter& p, const QRectF& r, QColor) {
                // This symbol ignores the colour it is given and always draws a lighter red X, 3
                // px in from the symbol box's corners.
                p.setPen(QPen(kRed.lighter(120), 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
                p.drawLine(r.topRight() + QPointF(-3, 3), r.bottomLeft() + QPointF(3, -3));
            },
            QStringLiteral("DELETE")));
    add("unitBackground.png", 440, 75, unitTile());
    add("unitLogol.png", 158, 26, logo());
    const auto fader = [](QPainter& p, const QRectF& r, QColor c) { faderSymbol(p, r, c); };
    add("mixerOff.png", 48, 48, roundIcon(false, kAccent, fader, QStringLiteral("MIXER")));
    add("mixerOn.png", 48, 48, roundIcon(true, kAccent, fader, QStringLiteral("MIXER")));

    // EQ filter types: the curve of each type
    add("filterBell.png", 131, 48, filterPicture([](qreal x) { return 0.5 + 0.4 * bump(x, 0.5, 0.13); }));
    add("filterNotch.png", 131, 48, filterPicture([](qreal x) { return 0.5 - 0.45 * bump(x, 0.5, 0.05); }));
    // A flat line at 0.5, with the dashed phase curve added.
    add("filterAllPass.png", 131, 48, filterPicture([](qreal) { return 0.5; }, true));
    // The shelf sits near 0.85 on the left (sigmoid(−5.6) ≈ 0.004) and about 0.5 on the right. The
    // high shelf mirrors it around x = 0.6.
    add("filterLowShelf.png", 131, 48,
        filterPicture([](qreal x) { return 0.5 + 0.35 * (1 - sigmoid((x - 0.4) * 14)); }));
    add("filterHighShelf.png", 131, 48,
        filterPicture([](qreal x) { return 0.5 + 0.35 * sigmoid((x - 0.6) * 14); }));
    add("filterBandPass.png", 131, 48,
        filterPicture([](qreal x) { return 0.05 + 0.45 * bump(x, 0.5, 0.16); }));
    // The curve rises from about 0.05 to 0.5, switching over around x = 0.35. The low-pass mirrors
    // it around x = 0.65.
    add("filterHighPass.png", 131, 48,
        filterPicture([](qreal x) { return 0.05 + 0.45 * sigmoid((x - 0.35) * 16); }));
    add("filterLowPass.png", 131, 48,
        filterPicture([](qreal x) { return 0.05 + 0.45 * (1 - sigmoid((x - 0.65) * 16)); }));

    // In the collection, used by no code
    add("filterBackground.png", 219, 164, typePanel);
    add("groupBackground.png", 940, 100, plainPanel());
    add("leftTypeLabel.png", 60, 20, textLabel("TYPE", kDim, 11));
    add("rightTypeLabe.png", 60, 20, textLabel("TYPE", kDim, 11));
    add("rmsLimiterButton.png", 40, 40, caption("RMS\nLIM", true, kAccent, 11));
    add("up.png", 24, 24,
        squareSymbolButton(false, [](QPainter& p, const QRectF& r, QColor c) { chevron(p, r, c, true); }));
    return list;
}

// Fully opaque pictures are stored without an alpha channel.
QImage finished(const QImage& image)
{
    // The image is premultiplied ARGB32, which stores alpha as is, so qAlpha on each raw pixel
    // reads the real opacity. The first pixel below 255 stops the scan and keeps an alpha channel.
    // A fully opaque image is converted to RGB32 so the PNG carries no alpha.
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return image.convertToFormat(QImage::Format_ARGB32);
        }
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate drops any longer earlier content. Success needs both the open and a write of every
    // byte; a short write returns false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[])
{
    // Runs without a display by picking the offscreen platform, unless the caller has already
    // chosen one. It must be set before QGuiApplication is constructed, and a GUI application is
    // needed for font metrics and text drawing.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The argument count is checked after QGuiApplication has taken out the Qt options it
    // recognises.
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the images folder and any missing parents. An existing folder also counts as
    // success.
    if (!QDir().mkpath(out.filePath(QStringLiteral("images")))) {
        std::fprintf(stderr, "imagegen: cannot create %s\n",
                     qPrintable(out.filePath(QStringLiteral("images"))));
        return 1;
    }

    const std::vector<Picture> list = pictures();
    QStringList files;
    for (const Picture& picture : list) {
        // Each picture starts fully transparent. The painter lives in its own scope so it has
        // ended before the image is converted and saved.
        QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            // The rectangle always starts at the origin, which is why the painters can use fixed
            // canvas coordinates.
            picture.draw(p, QRectF(QPointF(0, 0), QSizeF(picture.size)));
        }
        const QString file = QStringLiteral("images/") + picture.name;
        // A repeated name stops the run with exit code 1. Its first copy and every picture before
        // it are already on disk.
        if (files.contains(file)) {
            std::fprintf(stderr, "imagegen: %s drawn twice\n", qPrintable(file));
            return 1;
        }
        // With PNG, quality 0 asks for the strongest compression, which loses no pixels. Any
        // failed save ends the run with exit code 1.
        if (!finished(image).save(out.filePath(file), "PNG", 0)) {
            std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(out.filePath(file)));
            return 1;
        }
        files << file;
    }

    // An empty icon container: the magic "icns" and its total length, big-endian.
    const QByteArray icns("icns\x00\x00\x00\x08", 8);
    // Written next to the images folder rather than inside it, and listed after the pictures.
    if (!writeFile(out.filePath(QStringLiteral("ZORController.icns")), icns))
        return 1;
    files << QStringLiteral("ZORController.icns");

    QByteArray qrc;
    QTextStream qrcOut(&qrc);
    // With the "/" prefix, each listed path becomes a resource path such as ":/images/icon.png".
    // Names are HTML-escaped so characters like & or < cannot break the XML.
    qrcOut << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n";
    for (const QString& file : files)
        qrcOut << "        <file>" << file.toHtmlEscaped() << "</file>\n";
    qrcOut << "    </qresource>\n</RCC>\n";
    // The stream buffers, so it must be flushed before qrc holds the whole text.
    qrcOut.flush();
    // Any write failure returns 1 without a message, unlike the picture errors above.
    if (!writeFile(out.filePath(QStringLiteral("resources.qrc")), qrc))
        return 1;

    // The count includes the icon container as well as every picture.
    std::printf("imagegen: %d files written to %s\n", int(files.size()), qPrintable(out.absolutePath()));
    return 0;
}
