#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace zortest {

// The child of that type and object name; a missing one ends the test program.
template <typename T>
T* child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("missing child %s", name);
    return found;
}

// The widget's geometry as "x,y,w,h".
QString geometryText(const QWidget* widget);

enum class LabelTexts
{
    Omitted,
    Appended,
};

// The widget's direct child widgets in creation order, each as "objectName|x,y,w,h";
// with Appended, each line goes on with "|" and a label's text (empty for other widgets).
QStringList childWidgetLayout(const QWidget& parent, LabelTexts labelTexts);

// Data rows with the columns "how" and "result" for the usual ways to end an Ok/Cancel
// dialog: "Ok" accepts; "Cancel", "Escape" and the window's "Close" button reject.
void addClosingRows();

} // namespace zortest
