#pragma once

#include "mainwindow/widgets/LinearGaugeScene.h"

#include <QWidget>

#include <memory>

namespace Ui {
class LevelControlWidget;
}

// A vertical level slider with a dB spin box between a tick scale (left) and
// a labelled dB scale (right). The parts are not tied to each other.
class LevelControlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LevelControlWidget(QWidget* parent = nullptr);
    ~LevelControlWidget() override;

    Ui::LevelControlWidget* form() const { return m_ui.get(); }
    LinearGaugeScene& tickScale() { return m_tickScale; }
    LinearGaugeScene& labelScale() { return m_labelScale; }

private:
    std::unique_ptr<Ui::LevelControlWidget> m_ui;
    LinearGaugeScene m_tickScale;
    LinearGaugeScene m_labelScale;
};
