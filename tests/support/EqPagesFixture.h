#pragma once

#include "SentValueRecorder.h"
#include "sections/data/EqTabParameters.h"

#include <memory>

class EQTabUiController;
class EqUiController;
class QMainWindow;
class Ui_MixerWindow;

namespace zortest {

// The mixer window's form on a window of its own, the four EQ records and the EQ
// section controller built on them, with every sent value recorded.
class EqPagesFixture
{
public:
    EqPagesFixture();
    ~EqPagesFixture();
    EqPagesFixture(const EqPagesFixture&) = delete;
    EqPagesFixture& operator=(const EqPagesFixture&) = delete;

    // 0 InputEQ1, 1 InputEQ2, 2 OutputEQ1, 3 OutputEQ2.
    EQTabUiController* tab(int index) const;
    // Shows the window on the page of the tab and lays its plot out.
    void showPage(int index);

    SentValueRecorder recorder;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<Ui_MixerWindow> ui;
    EqTabParameters parameters[4];
    std::unique_ptr<EqUiController> controller;
};

} // namespace zortest
