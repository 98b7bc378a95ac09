/*
 * Lets widget tests ask what is actually shown: property values looked up by object name, one
 * pixel grabbed from the screen, where the widget's own style puts a slider handle or a combo
 * box's text field, which grid points other widgets cover, what its parents leave visible, and a
 * label's room for text. Geometry comes from each widget's style() and from Qt's hit testing, so
 * it follows style sheets.
 */
#include "WidgetChecks.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QVariant>
#include <QWidget>

namespace zortest {

QStringList shownProperties(const QObject* root, const QStringList& checks)
{
    QStringList result;
    for (const QString& check : checks) {
        const QString target = check.section(QLatin1Char('='), 0, 0);
        const QString name = target.section(QLatin1Char('.'), 0, 0);
        // For "volume.value=3" the name is "volume" and the property "value"; everything after the
        // first dot stays in the property name.
        const QByteArray property = target.section(QLatin1Char('.'), 1).toLatin1();
        QObject* object = root->findChild<QObject*>(name);
        const QVariant value = object ? object->property(property.constData()) : QVariant();
        result << target + QLatin1Char('=') + value.toString();
    }
    return result;
}

QRgb pixelOnScreen(const QWidget* widget, const QPoint& at)
{
    const QWidget* window = widget->window();
    const QPoint point = widget->mapTo(window, at);
    // A 1×1 grab at the point mapped into the window; a null image, such as from a failed grab,
    // yields 0.
    const QImage shown = window->screen()->grabWindow(window->winId(), point.x(), point.y(), 1, 1).toImage();
    return shown.isNull() ? 0 : shown.pixel(0, 0);
}

QRect sliderHandleRect(const QSlider* slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal; // style sheets tell the handle rule by it
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // A horizontal slider flips when inverted appearance and right-to-left differ. A vertical one
    // flips unless it is inverted, so its minimum sits at the bottom.
    option.upsideDown = slider->orientation() == Qt::Horizontal
                            ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !slider->invertedAppearance();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

int comboTextRoom(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = box->currentText();
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The label is drawn one pixel in from either side of the field.
    return field.width() - 2;
}

QList<QPoint> coveredPoints(const QWidget* widget)
{
    constexpr int kGrid = 4;
    QWidget* window = widget->window();
    QList<QPoint> covered;
    // Samples every fourth pixel, starting one pixel inside each edge: a 10-pixel-wide widget is
    // tested at x = 1 and 5.
    for (int y = 1; y < widget->height() - 1; y += kGrid) {
        for (int x = 1; x < widget->width() - 1; x += kGrid) {
            const QWidget* shown = window->childAt(widget->mapTo(window, QPoint(x, y)));
            // A point is covered when the topmost child the window finds there is neither the
            // widget nor inside it.
            if (shown != widget && !widget->isAncestorOf(shown))
                covered << QPoint(x, y);
        }
    }
    return covered;
}

QRect unclippedRect(const QWidget* widget)
{
    QRect shown = widget->rect();
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        // Each parent's rectangle, mapped into the widget's own coordinates, cuts the result; a
        // window returns its whole rect.
        shown &= QRect(widget->mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return shown;
}

QSize labelTextRoom(const QLabel* label)
{
    // As QLabel lays its text out: margins on all sides, the indent on the aligned ones.
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    // A negative indent with a frame becomes half the width of 'x' less the margin; without a
    // frame it stays negative and trims nothing.
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        // visualAlignment turns leading and trailing into left and right for the label's
        // direction, so the indent lands on the visible side.
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    return room.size();
}

} // namespace zortest
