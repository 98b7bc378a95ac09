/*
 * Builds deferred user actions. Each captures a widget name and a value and later finds that
 * widget under a given window, then drives it the way a user would: setting a value, clicking, or
 * selecting text, typing over it and pressing Return.
 */
#include "FormActions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace zortest {

namespace {

template <typename T>
T* widget(QWidget& window, const QString& name)
{
    // findChild searches all descendants, not only direct children, and takes the first match of
    // the type and name.
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no widget %s", qPrintable(name));
    return found;
}

} // namespace

FormAction moveSlider(const QString& name, int position)
{
    // Captured by value, so the action still works after the caller's strings are gone. Setting
    // the slider's current position again emits no valueChanged.
    return [=](QWidget& window) { widget<QSlider>(window, name)->setValue(position); };
}

FormAction enterLevel(const QString& name, const QString& typed)
{
    return [=](QWidget& window) {
        auto* box = widget<QDoubleSpinBox>(window, name);
        // Selecting first makes the typed text replace the old value instead of being inserted
        // into it. Return then commits it.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

FormAction click(const QString& name)
{
    return [=](QWidget& window) { widget<QAbstractButton>(window, name)->click(); };
}

FormAction typeName(const QString& name, const QString& typed)
{
    return [=](QWidget& window) {
        auto* edit = widget<QLineEdit>(window, name);
        // A line edit is cleared outright rather than selected, and Return then ends editing.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

FormAction typeValue(const QString& name, const QString& typed)
{
    return [=](QWidget& window) {
        auto* box = widget<QAbstractSpinBox>(window, name);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

FormAction choose(const QString& name, int index)
{
    // Choosing the item already shown emits no currentIndexChanged.
    return [=](QWidget& window) { widget<QComboBox>(window, name)->setCurrentIndex(index); };
}

} // namespace zortest
