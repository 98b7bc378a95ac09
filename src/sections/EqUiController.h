#pragma once

#include "mixer/data/IEqDataListeners.h"
#include "sections/IXOverSumListener.h"

#include <QVector>
#include <memory>

class EQTabUiController;
class EqTabParameters;
class Ui_MixerWindow;
struct EqTabWidgets;

// The four EQ pages of the mixer window: builds their controllers from the form and
// stands for them towards the value routing, the link controller and the crossover
// plot. While a link is on, the second page of the pair (InputEQ2, OutputEQ2) shows the
// first page's record and only follows its edits.
class EqUiController final : public IEqDataListeners, public IXOverSumListener
{
public:
    enum Tab
    {
        InputEq1 = 0,
        InputEq2 = 1,
        OutputEq1 = 2,
        OutputEq2 = 3,
    };

    // eqParameters: the four consecutive records InputEQ1, InputEQ2, OutputEQ1,
    // OutputEQ2; not owned, nor is the form. Keys come from the user-interface store.
    EqUiController(Ui_MixerWindow* ui, EqTabParameters* eqParameters);
    ~EqUiController();
    EqUiController(const EqUiController&) = delete;
    EqUiController& operator=(const EqUiController&) = delete;

    void onInputLinkChanged(bool on) override;
    void onOutputLinkChanged(bool on) override;
    // 0 InputEQ1, 1 InputEQ2, 2 OutputEQ1, any other value OutputEQ2.
    IEqDataListener* eqDataListener(int index) override;

    void onOutput1XOverSumChanged(const QVector<double>& curve) override;
    void onOutput2XOverSumChanged(const QVector<double>& curve) override;

    // Refreshes the four pages, then applies the current link state (which copies the
    // first record of a linked pair over the second again).
    void updateUi();

    EQTabUiController* tab(Tab tab) const;
    IXOverSumListener* sumListener() { return this; }

private:
    void createTabs();
    EQTabUiController* createTab(const QString& name, const QString& prefix, int record);
    void changeLink(EQTabUiController* first, EQTabUiController* second, int firstRecord, bool on);

    Ui_MixerWindow* m_ui;
    EqTabParameters* m_eqParameters;
    EQTabUiController* m_inputEq1 = nullptr;
    EQTabUiController* m_inputEq2 = nullptr;
    EQTabUiController* m_outputEq1 = nullptr;
    EQTabUiController* m_outputEq2 = nullptr;
    std::vector<std::unique_ptr<EqTabWidgets>> m_widgets;
    std::vector<std::unique_ptr<EQTabUiController>> m_tabs;
};
