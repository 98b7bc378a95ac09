/*
 * Checks the catalogue of linkable parameters: the flat linkableKeys list, the Categories items,
 * and the filtering of those items by a four-part selection of category, index, channel and
 * parameter. Data rows fix positions in both lists, the texts each item shows and the choice lists
 * each category offers. The two lists hold the same 246 keys but order the crossover filters
 * differently, so they are compared as sets. Every slot builds its own Categories object and only
 * reads from it.
 */
#include "TestMain.h"
#include "groups/model/Categories.h"
#include "groups/model/LinkableKeys.h"

#include <QSet>

namespace {

// Keeps the item order, so comparisons against the result also check ordering.
QStringList keysOf(const QVector<CategoryItem>& items)
{
    QStringList keys;
    for (const CategoryItem& item : items)
        keys << item.key;
    return keys;
}

} // namespace

class TestCategories : public QObject
{
    Q_OBJECT
private slots:
    void linkableKeysMatchCatalogue()
    {
        // 246 is the sum of the blocks fixed by the order rows: 4 level, 16 mixer, 12 crossover,
        // 200 EQ, 2 limiter, 4 mute, 2 invert, 2 link and 4 delay keys.
        QCOMPARE(linkableKeys.size(), 246);
        const QSet<QString> unique(linkableKeys.cbegin(), linkableKeys.cend());
        // A duplicate key would shrink the set below 246.
        QCOMPARE(unique.size(), 246);

        const Categories categories;
        const QStringList itemKeys = keysOf(categories.items());
        QCOMPARE(itemKeys.size(), 246);
        // Compared as sets because position 23 holds filter 2 in the key list but filter 3 in the
        // catalogue.
        QCOMPARE(QSet<QString>(itemKeys.cbegin(), itemKeys.cend()), unique);
    }

    void linkableKeyOrder_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("key");
        // Levels take positions 0 to 3 and the mixer 4 to 19, with a gain key followed by a mute
        // key for each source and input.
        QTest::newRow("first level") << 0 << "Input1LevelControl";
        QTest::newRow("last level") << 3 << "Output2LevelControl";
        QTest::newRow("first mixer") << 4 << "Analog1LevelControl1";
        QTest::newRow("mixer mute") << 5 << "Analog1Mute1";
        QTest::newRow("last mixer") << 19 << "Aes2Mute2";
        // Crossover keys come three per filter, in filter order 1, 2, 0, 3, from position 20 to
        // 31.
        QTest::newRow("crossover starts with filter 1") << 20 << "XOverEdit1frequency";
        QTest::newRow("then filter 2") << 23 << "XOverEdit2frequency";
        QTest::newRow("then filter 0") << 26 << "XOverEdit0frequency";
        QTest::newRow("last crossover") << 31 << "XOverEdit3isSumEnable";
        // EQ keys run band by band, five per channel and four channels per band, so the second
        // input's band 0 starts at 32 + 5 = 37 and band 1 at 32 + 20 = 52; the last of the 200
        // lands at 231.
        QTest::newRow("first eq") << 32 << "InputEQ1Edit0dBgain";
        QTest::newRow("second eq of band 0") << 37 << "InputEQ2Edit0dBgain";
        QTest::newRow("band 1") << 52 << "InputEQ1Edit1dBgain";
        QTest::newRow("last eq") << 231 << "OutputEQ2Edit9isSumEnable";
        // Limiter keys start at 232, followed by mute, invert, link (InputLink at 240) and the
        // delay keys, which end at 245.
        QTest::newRow("limiter") << 232 << "Output1LimiterdBu";
        QTest::newRow("link") << 240 << "InputLink";
        QTest::newRow("last") << 245 << "OutputEQ2Delay";
    }
    void linkableKeyOrder()
    {
        QFETCH(int, position);
        QFETCH(QString, key);
        QCOMPARE(linkableKeys.at(position), key);
    }

    void findItems_data()
    {
        // A selection lists category, index, channel and parameter in that order; the rows pass an
        // empty string for a slot in which the category offers no choices.
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("keys"); // checked when not empty

        QTest::newRow("everything") << QStringList{"All", "All", "All", "All"} << 246 << QStringList();
        // Index 1 matches 52 items; indexOneMembers breaks them down by category.
        QTest::newRow("index 1") << QStringList{"All", "1", "All", "All"} << 52 << QStringList();
        QTest::newRow("index 3") << QStringList{"All", "3", "All", "All"} << 26 << QStringList();
        // VU in and Input 3 are offered as choices by the All category, yet no item carries them,
        // so both find nothing.
        QTest::newRow("VU in") << QStringList{"All", "All", "All", "VU in"} << 0 << QStringList();
        QTest::newRow("Input 3") << QStringList{"All", "All", "Input 3", "All"} << 0 << QStringList();
        QTest::newRow("threshold") << QStringList{"All", "All", "All", "Threshold"} << 2
                                   << QStringList{"Output1LimiterdBu", "Output2LimiterdBu"};
        QTest::newRow("link by parameter")
            << QStringList{"All", "All", "All", "Link"} << 2 << QStringList{"InputLink", "OutputLink"};
        QTest::newRow("delay by parameter")
            << QStringList{"All", "All", "All", "Delay"} << 4 << QStringList();
        // Bands are numbered from 1 in the selection but from 0 in the keys: band 10 is Edit9, and
        // band 2 below is Edit1.
        QTest::newRow("peq band 10 output 2 Q")
            << QStringList{"PEQ", "10", "Output 2", "Q"} << 1 << QStringList{"OutputEQ2Edit9qFactor"};
        QTest::newRow("mixer 3 input 2 on")
            << QStringList{"Mixer", "3", "Input 2", "On"} << 1 << QStringList{"Aes1Mute2"};
        QTest::newRow("limiter output 1")
            << QStringList{"Limiter", "", "Output 1", ""} << 1 << QStringList{"Output1LimiterdBu"};
        QTest::newRow("levels input 2")
            << QStringList{"Levels", "", "Input 2", "Gain"} << 1 << QStringList{"Input2LevelControl"};
        QTest::newRow("hpf output 2 type")
            << QStringList{"HPF", "", "Output 2", "Type"} << 1 << QStringList{"XOverEdit2filterType"};
        QTest::newRow("lpf output 1")
            << QStringList{"LPF", "", "Output 1", "All"} << 3
            << QStringList{"XOverEdit1frequency", "XOverEdit1filterType", "XOverEdit1isSumEnable"};
        QTest::newRow("mute all channels")
            << QStringList{"Mute", "", "All", ""} << 4
            << QStringList{"Input1Mute", "Input2Mute", "Output1Mute", "Output2Mute"};
        QTest::newRow("invert output 2")
            << QStringList{"Invert", "", "Output 2", ""} << 1 << QStringList{"Output2PhaseToggle"};
        QTest::newRow("link output 1")
            << QStringList{"Link", "", "Output 1", ""} << 1 << QStringList{"OutputLink"};
        QTest::newRow("delay input 1")
            << QStringList{"Delay", "", "Input 1", ""} << 1 << QStringList{"InputEQ1Delay"};
        // 200 EQ items are 10 bands times 4 channels times 5 parameters; 16 mixer items are 4
        // sources times 2 inputs times 2 parameters.
        QTest::newRow("peq all") << QStringList{"PEQ", "All", "All", "All"} << 200 << QStringList();
        QTest::newRow("mixer all") << QStringList{"Mixer", "All", "All", "All"} << 16 << QStringList();
        QTest::newRow("peq band 2 gain") << QStringList{"PEQ", "2", "All", "Gain"} << 4
                                         << QStringList{"InputEQ1Edit1dBgain", "InputEQ2Edit1dBgain",
                                                        "OutputEQ1Edit1dBgain", "OutputEQ2Edit1dBgain"};
        // Category names match case-sensitively, and a selection of fewer than four entries finds
        // nothing.
        QTest::newRow("case matters") << QStringList{"peq", "All", "All", "All"} << 0 << QStringList();
        QTest::newRow("short selection") << QStringList{"Mute"} << 0 << QStringList();
    }
    void findItems()
    {
        QFETCH(QStringList, selection);
        QFETCH(int, count);
        QFETCH(QStringList, keys);
        const Categories categories;
        const QVector<CategoryItem> found = categories.findItems(selection);
        QCOMPARE(found.size(), count);
        // Rows with an empty key list only check the count.
        if (!keys.isEmpty())
            QCOMPARE(keysOf(found), keys);
    }

    void everythingInCatalogueOrder()
    {
        const Categories categories;
        // All in every slot returns every item in catalogue order, not in the key list's order.
        QCOMPARE(keysOf(categories.findItems({"All", "All", "All", "All"})), keysOf(categories.items()));
    }

    void indexOneMembers()
    {
        // 20 band-1 EQ items, 4 of mixer source 1 and 28 of the index-less
        // categories but "Link".
        const Categories categories;
        QMap<QString, int> perCategory;
        for (const CategoryItem& item : categories.findItems({"All", "1", "All", "All"}))
            ++perCategory[item.category];
        // Sums to the 52 of the index 1 row: 20 + 4 + 4 + 6 + 6 + 2 + 4 + 2 + 4.
        const QMap<QString, int> expected{{"PEQ", 20}, {"Mixer", 4},  {"Levels", 4},
                                          {"LPF", 6},  {"HPF", 6},    {"Limiter", 2},
                                          {"Mute", 4}, {"Invert", 2}, {"Delay", 4}};
        QCOMPARE(perCategory, expected);
    }

    // The texts of the link dialog's rows.
    void rows_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("row"); // category, index, channel, parameter, key
        QTest::newRow("first") << 0 << QStringList{"Levels", "", "Input 1", "Gain", "Input1LevelControl"};
        QTest::newRow("mixer source 1 gain")
            << 4 << QStringList{"Mixer", "1", "Input 1", "Gain", "Analog1LevelControl1"};
        QTest::newRow("mixer source 1 on") << 5 << QStringList{"Mixer", "1", "Input 1", "On", "Analog1Mute1"};
        QTest::newRow("mixer source 4 input 2 on")
            << 19 << QStringList{"Mixer", "4", "Input 2", "On", "Aes2Mute2"};
        // LPF output 1 uses filter 1 and output 2 uses filter 3 (positions 20 to 25); HPF output 1
        // uses filter 0 and output 2 uses filter 2 (26 to 31).
        QTest::newRow("lpf output 1")
            << 20 << QStringList{"LPF", "", "Output 1", "Frequency", "XOverEdit1frequency"};
        QTest::newRow("lpf output 2")
            << 25 << QStringList{"LPF", "", "Output 2", "On", "XOverEdit3isSumEnable"};
        QTest::newRow("hpf output 1")
            << 26 << QStringList{"HPF", "", "Output 1", "Frequency", "XOverEdit0frequency"};
        QTest::newRow("hpf output 2")
            << 29 << QStringList{"HPF", "", "Output 2", "Frequency", "XOverEdit2frequency"};
        // Within a band and channel, Gain comes first and Q third, so Q sits at 32 + 2 = 34.
        QTest::newRow("peq first") << 32 << QStringList{"PEQ", "1", "Input 1", "Gain", "InputEQ1Edit0dBgain"};
        QTest::newRow("peq q") << 34 << QStringList{"PEQ", "1", "Input 1", "Q", "InputEQ1Edit0qFactor"};
        QTest::newRow("peq last") << 231
                                  << QStringList{"PEQ", "10", "Output 2", "On", "OutputEQ2Edit9isSumEnable"};
        QTest::newRow("limiter") << 232
                                 << QStringList{"Limiter", "", "Output 1", "Threshold", "Output1LimiterdBu"};
        // Mute, Invert and Link items show no parameter text.
        QTest::newRow("mute") << 236 << QStringList{"Mute", "", "Output 1", "", "Output1Mute"};
        QTest::newRow("invert") << 238 << QStringList{"Invert", "", "Output 1", "", "Output1PhaseToggle"};
        QTest::newRow("link") << 241 << QStringList{"Link", "", "Output 1", "", "OutputLink"};
        QTest::newRow("last") << 245 << QStringList{"Delay", "", "Output 2", "", "OutputEQ2Delay"};
    }
    void rows()
    {
        QFETCH(int, position);
        QFETCH(QStringList, row);
        const Categories categories;
        const CategoryItem& item = categories.items().at(position);
        QCOMPARE((QStringList{item.category, item.index, item.channel, item.parameter, item.key}), row);
    }

    void categoryInfos_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("infoName");
        QTest::addColumn<QStringList>("indexes");
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QStringList>("parameters");
        const QStringList allInOut{"All", "Input 1", "Input 2", "Output 1", "Output 2"};
        const QStringList allOut{"All", "Output 1", "Output 2"};
        // The All row has an empty info name, and its lists include Input 3, Input 4 and VU in,
        // which no item carries.
        QTest::newRow("All") << "All"
                             << "" << QStringList{"All", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                             << QStringList{"All",     "Input 1",  "Input 2", "Input 3",
                                            "Input 4", "Output 1", "Output 2"}
                             << QStringList{"All",   "Gain",  "Frequency", "Q",      "Type", "Threshold",
                                            "Delay", "VU in", "Mute",      "Invert", "On",   "Link"};
        // Categories without indexes return an empty index list, and Levels lists Gain with no
        // leading All.
        QTest::newRow("Levels") << "Levels"
                                << "Levels" << QStringList() << allInOut << QStringList{"Gain"};
        QTest::newRow("Mixer") << "Mixer"
                               << "Mixer" << QStringList{"All", "1", "2", "3", "4"}
                               << QStringList{"All", "Input 1", "Input 2"}
                               << QStringList{"All", "Gain", "On"};
        QTest::newRow("LPF") << "LPF"
                             << "LPF" << QStringList() << allOut
                             << QStringList{"All", "Frequency", "Type", "On"};
        QTest::newRow("HPF") << "HPF"
                             << "HPF" << QStringList() << allOut
                             << QStringList{"All", "Frequency", "Type", "On"};
        QTest::newRow("PEQ") << "PEQ"
                             << "PEQ" << QStringList{"All", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                             << allInOut << QStringList{"All", "Gain", "Frequency", "Q", "Type", "On"};
        // Limiter, Mute, Invert, Link and Delay offer no parameter choices, even though the
        // limiter items show Threshold as their parameter.
        QTest::newRow("Limiter") << "Limiter"
                                 << "Limiter" << QStringList() << allOut << QStringList();
        QTest::newRow("Mute") << "Mute"
                              << "Mute" << QStringList() << allInOut << QStringList();
        QTest::newRow("Invert") << "Invert"
                                << "Invert" << QStringList() << allOut << QStringList();
        // Link offers only the first channel of each side, matching its two keys.
        QTest::newRow("Link") << "Link"
                              << "Link" << QStringList() << QStringList{"All", "Input 1", "Output 1"}
                              << QStringList();
        QTest::newRow("Delay") << "Delay"
                               << "Delay" << QStringList() << allInOut << QStringList();
        // An unknown name yields an info with an empty name and empty lists.
        QTest::newRow("not a category") << "EQ"
                                        << "" << QStringList() << QStringList() << QStringList();
    }
    void categoryInfos()
    {
        QFETCH(QString, name);
        QFETCH(QString, infoName);
        QFETCH(QStringList, indexes);
        QFETCH(QStringList, channels);
        QFETCH(QStringList, parameters);
        const Categories categories;
        const CategoryInfo info = categories.categoryInfo(name);
        QCOMPARE(info.name, infoName);
        QCOMPARE(info.indexes, indexes);
        QCOMPARE(info.channels, channels);
        QCOMPARE(info.parameters, parameters);
    }

    void categoryNames()
    {
        const Categories categories;
        // All comes first, then the categories in the catalogue's item order.
        QCOMPARE(categories.categoryNames(), (QStringList{"All", "Levels", "Mixer", "LPF", "HPF", "PEQ",
                                                          "Limiter", "Mute", "Invert", "Link", "Delay"}));
    }
};

ZOR_TEST_MAIN(TestCategories)
#include "tst_categories.moc"
