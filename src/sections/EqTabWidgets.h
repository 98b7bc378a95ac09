#pragma once

#include <QString>
#include <QVector>

class QAbstractButton;
class QComboBox;
class QCustomPlot;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;

// The widgets of one EQ page of the mixer window's form; none is owned. Bands are 0 to
// 9 in both button vectors (the form numbers its buttons 1 to 10).
struct EqTabWidgets
{
    static constexpr int kBandCount = 10;

    EqTabWidgets();

    // Looks every widget up below root by the page prefix ("inputEQ1", "inputEQ2",
    // "outputEQ1", "outputEQ2") and its own name; a widget the form lacks stays null
    // and is named in the log. True when all were found.
    bool findIn(QWidget* root, const QString& prefix);

    // The plot container gets a vertical box layout holding the plot; the delay spin box
    // steps by 1.
    void prepare();

    QSlider* frequencySlider = nullptr;
    QSpinBox* frequencySpinBox = nullptr;
    QSlider* qValueSlider = nullptr;
    QDoubleSpinBox* qValueSpinBox = nullptr;
    QSlider* gainSlider = nullptr;
    QDoubleSpinBox* gainSpinBox = nullptr;
    QLabel* typeLabel = nullptr;
    QComboBox* typeComboBox = nullptr;
    QPushButton* qAndBWButton = nullptr;
    QSlider* delaySlider = nullptr;
    QDoubleSpinBox* delaySpinBox = nullptr;
    QComboBox* delayTypeComboBox = nullptr;
    QVector<QAbstractButton*> enableSumButtons; // band on buttons
    QVector<QAbstractButton*> editButtons;      // band select buttons
    QWidget* plotWidgetContainer = nullptr;
    QCustomPlot* plotWidget = nullptr;
    QPushButton* gotoEQWindowButton = nullptr;
    QPushButton* tracerTextButton = nullptr;
    QPushButton* saveEQPNGButton = nullptr;
};
