/*
 * Formats recorded calls into the shared list, maps EQ tab indices onto the four recording tabs,
 * and wires a full listener set into a mixer data controller.
 */
#include "RecordingMixerListeners.h"

#include "mixer/data/MixerDataController.h"

namespace zortest {

void RecordingListener::record(const QString& operation, const QStringList& args)
{
    m_calls->append(m_name + QLatin1Char('.') + operation + QLatin1Char('(') + args.join(QLatin1Char(',')) +
                    QLatin1Char(')'));
}

RecordingEqListeners::RecordingEqListeners(QStringList* calls)
    : RecordingListener(calls, QStringLiteral("eq"))
    , tabs{{calls, QStringLiteral("eq0")},
           {calls, QStringLiteral("eq1")},
           {calls, QStringLiteral("eq2")},
           {calls, QStringLiteral("eq3")}}
{}

IEqDataListener* RecordingEqListeners::eqDataListener(int index)
{
    // Indices 0 to 2 map to their own tab, and every other index, negative or above 2, maps to tab
    // 3; for example 5 gives eq3.
    const int tab = index >= 0 && index <= 2 ? index : 3;
    // missingTabs is checked after that mapping, so listing 3 also hides the tab for every
    // out-of-range index.
    return missingTabs.contains(tab) ? nullptr : &tabs[tab];
}

RecordingMixerListeners::RecordingMixerListeners() = default;

void RecordingMixerListeners::attach(MixerDataController& controller)
{
    controller.setInputDataListener(&input);
    controller.setLevelsDataListener(&levels);
    controller.setLimiterDataListener(&limiter);
    controller.setCompressorDataListener(&compressor);
    controller.setEqDataListeners(&eq);
    controller.setXOverDataListener(&xover);
    // topPanel fills both roles, so output mute calls and top-panel calls share the "topPanel"
    // prefix.
    controller.setOutputMuteDataListener(&topPanel);
    controller.setTopPanelDataListener(&topPanel);
    controller.setMenuListener(&menu);
}

} // namespace zortest
