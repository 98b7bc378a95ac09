/*
 * Builds the mixer form on a window of its own, then the EQ section controller over that form and
 * four parameter records. It exposes the four EQ tabs by index and shows one page with its plot
 * drawn.
 */
#include "EqPagesFixture.h"

#include "qcustomplot.h"
#include "sections/EQTabUiController.h"
#include "sections/EqTabWidgets.h"
#include "sections/EqUiController.h"
#include "store/ImageResources.h"

#include "ui_MixerWindow.h"

#include <QMainWindow>
#include <QtTest>

namespace zortest {

EqPagesFixture::EqPagesFixture()
    : window(std::make_unique<QMainWindow>())
    , ui(std::make_unique<Ui_MixerWindow>())
{
    initImageResources();
    ui->setupUi(window.get());
    // Built only after setupUi, because the controller works on the finished form and the
    // parameter records.
    controller = std::make_unique<EqUiController>(ui.get(), parameters);
}

EqPagesFixture::~EqPagesFixture()
{
    // The controller goes first, before the form and the records it was built on.
    controller.reset();
}

EQTabUiController* EqPagesFixture::tab(int index) const
{
    return controller->tab(EqUiController::Tab(index));
}

void EqPagesFixture::showPage(int index)
{
    // The order here matches the tab indices, so index must be 0 to 3.
    QWidget* pages[] = {ui->inputEQ1Tab, ui->inputEQ2Tab, ui->outputEQ1Tab, ui->outputEQ2Tab};
    ui->tabs->setCurrentWidget(pages[index]);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("mixer form not exposed");
    // An immediate replot lays out the plot, so its geometry is valid before the test checks it.
    tab(index)->widgets()->plotWidget->replot(QCustomPlot::rpImmediateRefresh);
}

} // namespace zortest
