/*
 * Builds the level control's form and sets up its two gauge scenes, each drawn in one of the
 * form's graphics views. The left scene draws only unlabelled ticks on its far side. The right
 * scene draws labels, with major ticks every 6 and minor ticks every 1 from -48. The slider is
 * raised to the top of its siblings' stacking order.
 */
#include "mainwindow/widgets/LevelControlWidget.h"

#include "ui_LevelControlWidget.h"

LevelControlWidget::LevelControlWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::LevelControlWidget)
{
    m_ui->setupUi(this);

    m_tickScale.setupView(m_ui->vertLinearViewLeft);
    m_tickScale.setSecondValueBar(false);
    m_tickScale.setSecondValueText(false);
    m_tickScale.setShowValueText(false);
    m_tickScale.setShowLabels(false);
    m_tickScale.setMinorTickLength(0.6);
    m_tickScale.setMajorTickLength(0.9);
    m_tickScale.setTicksOnFarSide(true);
    // The setters above leave the scene marked dirty, so this first value draws the whole scale.
    m_tickScale.setValue(0);

    m_labelScale.setupView(m_ui->vertLinearViewRight);
    m_labelScale.setSecondValueBar(false);
    m_labelScale.setSecondValueText(false);
    m_labelScale.setShowValueText(false);
    m_labelScale.setShowLabels(true);
    m_labelScale.setMinorTickLength(0.1);
    m_labelScale.setMajorTickLength(0.3);
    m_labelScale.setMajorStep(6);
    m_labelScale.setMinorStep(1);
    m_labelScale.setMinimum(-48);
    m_labelScale.setZoneWidth3(-2);
    m_labelScale.setValue(-48);

    m_ui->input1LevelSlider->raise();
}

LevelControlWidget::~LevelControlWidget() = default;
