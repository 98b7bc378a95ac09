/*
 * Finds the widgets of one EQ page under a root widget by object name, each name being the page
 * prefix followed by a fixed suffix. findIn fills the pointers. prepare then uses
 * plotWidgetContainer, plotWidget and delaySpinBox, so it needs findIn to have found them first.
 */
#include "sections/EqTabWidgets.h"

#include "sections/Logging.h"

#include "qcustomplot.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

template <typename T>
bool find(QWidget* root, const QString& name, T*& widget)
{
    // The output pointer is always overwritten, so a widget that is missing ends up null rather
    // than keeping an old value.
    widget = root->findChild<T*>(name);
    if (!widget)
        qCWarning(lcSections).noquote() << "EQ page widget missing:" << name;
    return widget != nullptr;
}

} // namespace

EqTabWidgets::EqTabWidgets()
    : enableSumButtons(kBandCount, nullptr)
    , editButtons(kBandCount, nullptr)
{}

bool EqTabWidgets::findIn(QWidget* root, const QString& prefix)
{
    // Lookups go on after a miss, so every missing widget is logged, not only the first.
    bool all = true;
    all &= find(root, prefix + QStringLiteral("FrequencySlider"), frequencySlider);
    all &= find(root, prefix + QStringLiteral("FrequencySpinBox"), frequencySpinBox);
    all &= find(root, prefix + QStringLiteral("qValueSlider"), qValueSlider);
    all &= find(root, prefix + QStringLiteral("qValueSpinBox"), qValueSpinBox);
    all &= find(root, prefix + QStringLiteral("GainSlider"), gainSlider);
    all &= find(root, prefix + QStringLiteral("GainSpinBox"), gainSpinBox);
    all &= find(root, prefix + QStringLiteral("TypeLabel"), typeLabel);
    all &= find(root, prefix + QStringLiteral("TypeComboBox"), typeComboBox);
    all &= find(root, prefix + QStringLiteral("QAndBWButton"), qAndBWButton);
    all &= find(root, prefix + QStringLiteral("DelaySlider"), delaySlider);
    all &= find(root, prefix + QStringLiteral("DelaySpinBox"), delaySpinBox);
    all &= find(root, prefix + QStringLiteral("DelayTypeComboBox"), delayTypeComboBox);
    for (int b = 0; b < kBandCount; ++b) {
        // The form numbers buttons from 1, so band 0 looks up, for example,
        // "inputEQ1EnableSumButton1".
        all &= find(root, prefix + QStringLiteral("EnableSumButton%1").arg(b + 1), enableSumButtons[b]);
        all &= find(root, prefix + QStringLiteral("Edit%1Button").arg(b + 1), editButtons[b]);
    }
    all &= find(root, prefix + QStringLiteral("PlotWidgetContainer"), plotWidgetContainer);
    all &= find(root, prefix + QStringLiteral("PlotWidget"), plotWidget);
    all &= find(root, prefix + QStringLiteral("GotoEQWindowButton"), gotoEQWindowButton);
    all &= find(root, prefix + QStringLiteral("TracerTextButton"), tracerTextButton);
    all &= find(root, prefix + QStringLiteral("SaveEQPNGButton"), saveEQPNGButton);
    return all;
}

void EqTabWidgets::prepare()
{
    // The layout is parented to the container, and addWidget moves the plot into it.
    auto* layout = new QVBoxLayout(plotWidgetContainer);
    // The plot fills its container, as it does after a return from the EQ window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plotWidget);
    delaySpinBox->setSingleStep(1);
}
