#include "WidgetChecks.h"

#include <QObject>
#include <QVariant>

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

} // namespace zortest
