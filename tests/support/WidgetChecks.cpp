#include "WidgetChecks.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace zortest {

QStringList shownProperties(const QObject* root, const QStringList& checks)
{
    QStringList result;
    for (const QString& check : checks) {
        const QString target = check.section(QLatin1Char('='), 0, 0);
        const QString name = target.section(QLatin1Char('.'), 0, 0);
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
    const QImage shown = window->screen()->grabWindow(window->winId(), point.x(), point.y(), 1, 1).toImage();
    return shown.isNull() ? 0 : shown.pixel(0, 0);
}

} // namespace zortest
