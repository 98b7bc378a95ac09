/*
 * Builds the four EQ page controllers, each from its own EqTabWidgets found under the central
 * widget by prefix, its parameter record by index and its store group by name. The controllers and
 * widget records are owned in vectors, and the four raw pointers give access by page. Linking a
 * pair copies the first page's record over the second and refreshes the second, without sending
 * anything.
 */
#include "sections/EqUiController.h"

#include "sections/EQTabUiController.h"
#include "sections/EqTabWidgets.h"
#include "sections/data/EqTabParameters.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"

#include "ui_MixerWindow.h"

EqUiController::EqUiController(Ui_MixerWindow* ui, EqTabParameters* eqParameters)
    : m_ui(ui)
    , m_eqParameters(eqParameters)
{
    createTabs();
}

// The pages' plots go before the widgets records they were built from.
EqUiController::~EqUiController()
{
    m_tabs.clear();
}

void EqUiController::createTabs()
{
    // Each pair's second page is created first, so the first page can be given it as twin as soon
    // as the first page exists.
    m_inputEq2 = createTab(QStringLiteral("InputEQ2"), QStringLiteral("inputEQ2"), InputEq2);
    m_inputEq1 = createTab(QStringLiteral("InputEQ1"), QStringLiteral("inputEQ1"), InputEq1);
    m_inputEq1->setTwin(m_inputEq2);
    m_outputEq2 = createTab(QStringLiteral("OutputEQ2"), QStringLiteral("outputEQ2"), OutputEq2);
    m_outputEq1 = createTab(QStringLiteral("OutputEQ1"), QStringLiteral("outputEQ1"), OutputEq1);
    m_outputEq1->setTwin(m_outputEq2);
}

EQTabUiController* EqUiController::createTab(const QString& name, const QString& prefix, int record)
{
    auto widgets = std::make_unique<EqTabWidgets>();
    // The result is not checked; widgets the form lacks stay null in the record handed to the page
    // controller.
    widgets->findIn(m_ui->centralWidget, prefix);
    SubjectStore* store = uiDataPathStore();
    // Without a store, the page gets a null group.
    EqParameterGroup* group = store ? store->eqGroup(name) : nullptr;
    // The widgets record is heap-allocated, so the pointer given here stays valid after the record
    // is moved into m_widgets.
    auto tab = std::make_unique<EQTabUiController>(name, widgets.get(), &m_eqParameters[record], group);
    tab->init();
    EQTabUiController* created = tab.get();
    m_widgets.push_back(std::move(widgets));
    m_tabs.push_back(std::move(tab));
    return created;
}

void EqUiController::onInputLinkChanged(bool on)
{
    changeLink(m_inputEq1, m_inputEq2, InputEq1, on);
}

void EqUiController::onOutputLinkChanged(bool on)
{
    changeLink(m_outputEq1, m_outputEq2, OutputEq1, on);
}

void EqUiController::changeLink(EQTabUiController* first, EQTabUiController* second, int firstRecord, bool on)
{
    // Both pages are marked linked, but only the second page's widgets are disabled. Unlinking
    // keeps whatever the second record last held.
    first->setLinked(on);
    second->setLinked(on);
    second->setWidgetsDisabled(on);
    if (!on)
        return;
    // The second section shows the first one's values; nothing is sent.
    m_eqParameters[firstRecord + 1] = m_eqParameters[firstRecord];
    second->refreshAll();
}

IEqDataListener* EqUiController::eqDataListener(int index)
{
    // Any index outside 0 to 2 falls to OutputEq2.
    return tab(index == InputEq1 || index == InputEq2 || index == OutputEq1 ? Tab(index) : OutputEq2);
}

EQTabUiController* EqUiController::tab(Tab tab) const
{
    switch (tab) {
    case InputEq1:
        return m_inputEq1;
    case InputEq2:
        return m_inputEq2;
    case OutputEq1:
        return m_outputEq1;
    case OutputEq2:
        break;
    }
    return m_outputEq2;
}

void EqUiController::onOutput1XOverSumChanged(const QVector<double>& curve)
{
    m_outputEq1->setXOverSum(curve);
}

void EqUiController::onOutput2XOverSumChanged(const QVector<double>& curve)
{
    m_outputEq2->setXOverSum(curve);
}

void EqUiController::updateUi()
{
    m_inputEq1->refreshAll();
    m_inputEq2->refreshAll();
    m_outputEq1->refreshAll();
    m_outputEq2->refreshAll();
    // The link handlers run after the refreshes, so a linked second page ends up showing the first
    // page's record.
    onInputLinkChanged(isInputLinked());
    onOutputLinkChanged(isOutputLinked());
}
