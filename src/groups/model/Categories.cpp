/*
 * Builds a fixed table that maps a four-level selection (category, index, channel, parameter) to
 * the stored setting keys, along with the choices each category offers at each level. The
 * constructor sets the category names, the per-category choice lists, then the items, and finally
 * logs every key. findItems reads a selection list and returns each item that matches() at all
 * four levels, where "All" is the wildcard at every level.
 */
#include "groups/model/Categories.h"

#include "groups/model/Logging.h"

#include <QtDebug>

namespace {

// Serves both as the wildcard at each level and as the first category name.
const QString All = QStringLiteral("All");

// Gives the decimal strings from "from" to "to" inclusive, for example 1 to 4 gives "1" to "4"; it
// is empty when from is greater than to.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

} // namespace

Categories::Categories()
{
    m_categoryNames = QStringList{All,
                                  QStringLiteral("Levels"),
                                  QStringLiteral("Mixer"),
                                  QStringLiteral("LPF"),
                                  QStringLiteral("HPF"),
                                  QStringLiteral("PEQ"),
                                  QStringLiteral("Limiter"),
                                  QStringLiteral("Mute"),
                                  QStringLiteral("Invert"),
                                  QStringLiteral("Link"),
                                  QStringLiteral("Delay")};
    buildInfos();
    buildItems();
    logItems();
}

void Categories::buildInfos()
{
    const auto add = [this](const QString& name, const QStringList& indexes, const QStringList& channels,
                            const QStringList& parameters) {
        // The "All" category's info gets an empty first field; every other category gets its own
        // name.
        m_infos.insert(name, CategoryInfo{name == All ? QString() : name, indexes, channels, parameters});
    };
    const QStringList allInOut{All, "Input 1", "Input 2", "Output 1", "Output 2"};
    const QStringList allOut{All, "Output 1", "Output 2"};
    const QStringList filterParameters{All, "Frequency", "Type", "On"};

    add(All, QStringList{All} + numbers(1, 10),
        {All, "Input 1", "Input 2", "Input 3", "Input 4", "Output 1", "Output 2"},
        {All, "Gain", "Frequency", "Q", "Type", "Threshold", "Delay", "VU in", "Mute", "Invert", "On",
         "Link"});
    // An empty list means the category offers no index choice. Levels offers "Gain" alone, with no
    // "All" parameter.
    add("Levels", {}, allInOut, {"Gain"});
    add("Mixer", QStringList{All} + numbers(1, 4), {All, "Input 1", "Input 2"}, {All, "Gain", "On"});
    add("LPF", {}, allOut, filterParameters);
    add("HPF", {}, allOut, filterParameters);
    add("PEQ", QStringList{All} + numbers(1, 10), allInOut, {All, "Gain", "Frequency", "Q", "Type", "On"});
    // Limiter lists no parameters, although its items carry "Threshold"; matches() lets an empty
    // parameter select them.
    add("Limiter", {}, allOut, {});
    add("Mute", {}, allInOut, {});
    add("Invert", {}, allOut, {});
    add("Link", {}, {All, "Input 1", "Output 1"}, {});
    add("Delay", {}, allInOut, {});
}

void Categories::buildItems()
{
    const auto add = [this](const QString& category, const QString& index, const QString& channel,
                            const QString& parameter, const QString& key) {
        m_items.append(CategoryItem{category, index, channel, parameter, key});
    };
    const QStringList inOut{"Input 1", "Input 2", "Output 1", "Output 2"};

    const QStringList levelKeys{"Input1LevelControl", "Input2LevelControl", "Output1LevelControl",
                                "Output2LevelControl"};
    for (int i = 0; i < inOut.size(); ++i)
        add("Levels", QString(), inOut[i], "Gain", levelKeys[i]);

    // The index is the source's position plus one. For example, Aes1 with input 2 gives index "3"
    // and channel "Input 2", with keys "Aes1LevelControl2" and "Aes1Mute2". This gives 16 Mixer
    // items.
    const QStringList sources{"Analog1", "Analog2", "Aes1", "Aes2"};
    for (int source = 0; source < sources.size(); ++source) {
        for (int input = 1; input <= 2; ++input) {
            const QString index = QString::number(source + 1);
            const QString channel = QStringLiteral("Input %1").arg(input);
            add("Mixer", index, channel, "Gain",
                QStringLiteral("%1LevelControl%2").arg(sources[source]).arg(input));
            add("Mixer", index, channel, "On", QStringLiteral("%1Mute%2").arg(sources[source]).arg(input));
        }
    }

    const QStringList filterParameters{"Frequency", "Type", "On"};
    // Parallel to filterParameters: "On" maps to the isSumEnable field.
    const QStringList filterFields{"frequency", "filterType", "isSumEnable"};
    // Low-pass: output 1 is crossover filter 1, output 2 filter 3; high-pass: filters 0 and 2.
    const auto addFilters = [&](const QString& category, int output1Filter, int output2Filter) {
        const int filters[] = {output1Filter, output2Filter};
        for (int output = 0; output < 2; ++output) {
            for (int p = 0; p < filterParameters.size(); ++p)
                add(category, QString(), QStringLiteral("Output %1").arg(output + 1), filterParameters[p],
                    QStringLiteral("XOverEdit%1%2").arg(filters[output]).arg(filterFields[p]));
        }
    };
    addFilters("LPF", 1, 3);
    addFilters("HPF", 0, 2);

    const QStringList eqWords{"InputEQ1", "InputEQ2", "OutputEQ1", "OutputEQ2"};
    const QStringList eqParameters{"Gain", "Frequency", "Q", "Type", "On"};
    const QStringList eqFields{"dBgain", "frequency", "qFactor", "filterType", "isSumEnable"};
    // Bands run from 1 to 10, but the key uses band minus one. For example, band 1 "Q" on Output 2
    // gives "OutputEQ2Edit0qFactor". This makes 200 PEQ items.
    for (int band = 1; band <= 10; ++band) {
        for (int eq = 0; eq < eqWords.size(); ++eq) {
            for (int p = 0; p < eqParameters.size(); ++p)
                add("PEQ", QString::number(band), inOut[eq], eqParameters[p],
                    QStringLiteral("%1Edit%2%3").arg(eqWords[eq]).arg(band - 1).arg(eqFields[p]));
        }
    }

    add("Limiter", QString(), "Output 1", "Threshold", "Output1LimiterdBu");
    add("Limiter", QString(), "Output 2", "Threshold", "Output2LimiterdBu");

    const QStringList muteKeys{"Input1Mute", "Input2Mute", "Output1Mute", "Output2Mute"};
    // Mute items carry no parameter, so the empty or category-name parameter rules in matches()
    // select them.
    for (int i = 0; i < inOut.size(); ++i)
        add("Mute", QString(), inOut[i], QString(), muteKeys[i]);

    add("Invert", QString(), "Output 1", QString(), "Output1PhaseToggle");
    add("Invert", QString(), "Output 2", QString(), "Output2PhaseToggle");

    add("Link", QString(), "Input 1", QString(), "InputLink");
    add("Link", QString(), "Output 1", QString(), "OutputLink");

    // Delay keys reuse the EQ word of each channel, so "Input 1" maps to "InputEQ1Delay".
    for (int i = 0; i < inOut.size(); ++i)
        add("Delay", QString(), inOut[i], QString(), eqWords[i] + QStringLiteral("Delay"));
}

// Logs each key numbered from 1. It flushes a chunk whenever the text passes 1000 characters, then
// writes any remainder.
void Categories::logItems() const
{
    QString text;
    for (int i = 0; i < m_items.size(); ++i) {
        text += QStringLiteral("%1=%2\n").arg(i + 1).arg(m_items[i].key);
        if (text.size() > 1000) {
            qCDebug(lcGroups).noquote() << "Categories::Categories()" << m_items.size() << text;
            text.clear();
        }
    }
    if (!text.isEmpty())
        qCDebug(lcGroups).noquote() << "Categories::Categories()" << m_items.size() << text;
}

CategoryInfo Categories::categoryInfo(const QString& name) const
{
    // An unknown name gives a default-constructed CategoryInfo.
    return m_infos.value(name);
}

bool Categories::matches(const CategoryItem& item, const QString& category, const QString& index,
                         const QString& channel, const QString& parameter)
{
    if (category != All && category != item.category)
        return false;

    // Items of the categories listed below have an empty index, so only these exceptions let an
    // index selection reach them. For example, {"All","1","All","All"} takes Mixer source 1, PEQ
    // band 1, and Levels, Delay, filters, Limiter, Mute and Invert, but not Link.
    if (index != All && index != item.index) {
        // Index "1" also takes the categories without an index but "Link";
        // index "3" takes the links.
        static const QStringList indexOneCategories{"Levels",  "Delay", "LPF",   "HPF",
                                                    "Limiter", "Mute",  "Invert"};
        const bool passes = (index == QLatin1String("3") && item.category == QLatin1String("Link")) ||
                            (index == QLatin1String("1") && indexOneCategories.contains(item.category));
        if (!passes)
            return false;
    }

    if (channel != All && channel != item.channel)
        return false;

    // Besides "All" or an exact parameter, the category name itself works as a parameter, so
    // "Mute" selects the Mute items. An empty parameter selects the parameterless items and the
    // Limiter's "Threshold" items.
    return parameter == All || parameter == item.parameter || parameter == item.category ||
           (parameter.isEmpty() && item.parameter == QLatin1String("Threshold"));
}

QVector<CategoryItem> Categories::findItems(const QStringList& selection) const
{
    // Missing entries become empty strings. An empty category matches no item, and an empty index
    // matches only index-less items.
    const QString category = selection.value(0);
    const QString index = selection.value(1);
    const QString channel = selection.value(2);
    const QString parameter = selection.value(3);
    // Results keep the table's build order.
    QVector<CategoryItem> found;
    for (const CategoryItem& item : m_items) {
        if (matches(item, category, index, channel, parameter))
            found.append(item);
    }
    return found;
}
