/*
 * Checks the member tree that the Ui_MixerWindow form builds on a main window, using the MixerForm
 * fixture and mixerMember, which returns a form member by its position. Table rows give each
 * member's expected position, object name, exact class and parent. The four EQ pages share one row
 * table, which eqName expands into four page-specific names. One form built in initTestCase serves
 * the read-only cases members, actions and menus, while classCounts, window and tabs build their
 * own. Other cases check per-class counts, window properties, tab order and icons, each action's
 * flags and menu, and every menu's entries in order.
 */
#include "MixerFormFixture.h"
#include "TestMain.h"

#include "ui_MixerWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

using zortest::MixerForm;
using zortest::mixerMember;

namespace {

// One expected member: the position passed to mixerMember, then what objectName, the most-derived
// class name and the parent's objectName must read.
struct MemberRow
{
    // Position in the form's member sequence, from 0 to 608; it must match mixerMember's
    // numbering, not the order of this table.
    int index;
    const char* name;
    // Compared with metaObject()->className(), which names only the most-derived class, so a
    // QLabel row does not match a QFrame member even though QLabel inherits QFrame.
    const char* className;
    const char* parent; // "" for a tab page, which belongs to the tab widget
};

// Frame, top panel, menus and a sample of every page's run, as the form's tables list them.
const MemberRow kMembers[] = {
    {0, "openAction", "QAction", "MixerWindow"},
    {36, "resetAction", "QAction", "MixerWindow"},
    {37, "centralWidget", "QWidget", "MixerWindow"},
    {38, "horizontalLayout", "QHBoxLayout", "centralWidget"},
    {39, "containerFrame", "QFrame", "centralWidget"},
    {40, "verticalLayout_2", "QVBoxLayout", "containerFrame"},
    {41, "topFrame", "QFrame", "containerFrame"},
    {42, "headFrame", "QFrame", "topFrame"},
    {43, "globalButton", "QPushButton", "headFrame"},
    {44, "powerOnButton", "QPushButton", "headFrame"},
    {45, "opMute1Button", "QPushButton", "headFrame"},
    {46, "opMute2Button", "QPushButton", "headFrame"},
    {47, "deviceNameLineEdit", "QLineEdit", "headFrame"},
    {48, "deviceLabel", "QLabel", "headFrame"},
    {49, "presetComboBox", "QComboBox", "headFrame"},
    {50, "presetNameLineEdit", "QLineEdit", "headFrame"},
    {51, "deviceStoreButton", "QPushButton", "headFrame"},
    {52, "deviceRecallButton", "QPushButton", "headFrame"},
    {53, "computerRecallButton", "QPushButton", "headFrame"},
    {54, "computerStoreButton", "QPushButton", "headFrame"},
    {55, "onlineLabel", "QLabel", "headFrame"},
    {56, "ipAdressLabel", "QLabel", "headFrame"},
    {57, "tempLabel", "QLabel", "headFrame"},
    {58, "tempLabel_2", "QLabel", "headFrame"},
    {59, "tabFrame", "QFrame", "topFrame"},
    {60, "tabs", "QTabWidget", "tabFrame"},
    {61, "tab_1", "QWidget", ""},
    {62, "ta_2", "QWidget", ""},
    // input mixer page
    {63, "inputMixerTab", "QWidget", ""},
    {64, "operatingModeButton1", "QPushButton", "inputMixerTab"},
    {65, "aesToAnalogButton", "QPushButton", "inputMixerTab"},
    {66, "analog1Widget1", "QWidget", "inputMixerTab"},
    {67, "label", "QLabel", "analog1Widget1"},
    {71, "analog1LevelSpinBox1", "QDoubleSpinBox", "analog1Widget1"},
    {73, "horizontalLayoutWidget", "QWidget", "analog1Frame1"},
    {74, "analog1LevelLayout1", "QHBoxLayout", "horizontalLayoutWidget"},
    {84, "analog1Widget2", "QWidget", "inputMixerTab"},
    {91, "horizontalLayoutWidget_27", "QWidget", "analog1Frame2"},
    {129, "aes2Widget2", "QWidget", "inputMixerTab"},
    {137, "aes2LevelLayout2", "QHBoxLayout", "horizontalLayoutWidget_7"},
    {138, "inputsLabel1", "QLabel", "inputMixerTab"},
    {141, "toInput1Button", "QPushButton", "toInput1Widget"},
    {147, "input2LevelDisplayLayout", "QHBoxLayout", "horizontalLayoutWidget_16"},
    {148, "linkedDevicesComboBox1", "QComboBox", "inputMixerTab"},
    {152, "levelConnectLabel1_3", "QLabel", "inputMixerTab"},
    // levels page
    {153, "levelsTab", "QWidget", ""},
    {155, "linkedDevicesComboBox2", "QComboBox", "levelsTab"},
    {156, "input1Widget", "QWidget", "levelsTab"},
    {157, "input1LevelSpinBox", "QDoubleSpinBox", "input1Widget"},
    {166, "label_7", "QLabel", "input1Widget"},
    {168, "input2LevelSlider", "QSlider", "input2Widget"},
    {176, "input2levelLayout", "QHBoxLayout", "horizontalLayoutWidget_10"},
    {181, "output1PhaseToggleButton", "QPushButton", "output1Widget"},
    {189, "label_8", "QLabel", "output1Widget"},
    {201, "label_10", "QLabel", "output2Widget"},
    {202, "limiter1Widget", "QWidget", "levelsTab"},
    {207, "limiter1WattSpinBox", "QSpinBox", "limiter1Widget"},
    {214, "release1", "QLabel", "limiter1Widget"},
    {223, "horizontalLayoutWidget_14", "QWidget", "limiter2LevelFrame"},
    {226, "label_11", "QLabel", "limiter2Widget"},
    {227, "release2", "QLabel", "limiter2Widget"},
    {228, "toInputMixerButton1", "QPushButton", "levelsTab"},
    {236, "limiter_description", "QLabel", "levelsTab"},
    // crossover page (all of it)
    {339, "xoverTab", "QWidget", ""},
    {340, "output1FilterWidget", "QWidget", "xoverTab"},
    {341, "highPassOutput1SpinBox", "QSpinBox", "output1FilterWidget"},
    {342, "lowPassOutput1SpinBox", "SpecialMaxValueSpinbox", "output1FilterWidget"},
    {343, "highPassOutput1FrequencySlider", "QSlider", "output1FilterWidget"},
    {344, "lowPassOutput1FrequencySlider", "QSlider", "output1FilterWidget"},
    {345, "highPassOutput1TypeComboBox", "QComboBox", "output1FilterWidget"},
    {346, "lowPassOutput1TypeComboBox", "QComboBox", "output1FilterWidget"},
    {347, "output2FilterWidget", "QWidget", "xoverTab"},
    {348, "highPassOutput2SpinBox", "QSpinBox", "output2FilterWidget"},
    {349, "lowPassOutput2SpinBox", "SpecialMaxValueSpinbox", "output2FilterWidget"},
    {350, "highPassOutput2FrequencySlider", "QSlider", "output2FilterWidget"},
    {351, "lowPassOutput2FrequencySlider", "QSlider", "output2FilterWidget"},
    {352, "highPassOutput2TypeComboBox", "QComboBox", "output2FilterWidget"},
    {353, "lowPassOutput2TypeComboBox", "QComboBox", "output2FilterWidget"},
    {354, "xoverPlotWidget", "QCustomPlot", "xoverTab"},
    {355, "xoverOutput1Widget", "QWidget", "xoverTab"},
    {356, "xoverOutput1LevelFrame", "QFrame", "xoverOutput1Widget"},
    {357, "horizontalLayoutWidget_19", "QWidget", "xoverOutput1LevelFrame"},
    {358, "xoverOutput1LevelLayout", "QHBoxLayout", "horizontalLayoutWidget_19"},
    {359, "xoverOutput1LimiterFrame", "QFrame", "xoverOutput1Widget"},
    {360, "horizontalLayoutWidget_21", "QWidget", "xoverOutput1LimiterFrame"},
    {361, "xoverOutput1LimiterLayout", "QHBoxLayout", "horizontalLayoutWidget_21"},
    {362, "xoverOutput2Widget", "QWidget", "xoverTab"},
    {363, "xoverOutput2LimiterFrame", "QFrame", "xoverOutput2Widget"},
    {364, "horizontalLayoutWidget_22", "QWidget", "xoverOutput2LimiterFrame"},
    {365, "xoverOutput2LimiterLayout", "QHBoxLayout", "horizontalLayoutWidget_22"},
    {366, "xoverOutput2LevelFrame", "QFrame", "xoverOutput2Widget"},
    {367, "horizontalLayoutWidget_20", "QWidget", "xoverOutput2LevelFrame"},
    {368, "xoverOutput2LevelLayout", "QHBoxLayout", "horizontalLayoutWidget_20"},
    {369, "xoverFill", "QFrame", "xoverTab"},
    // dynamics pages
    {472, "rmsLimiterTab", "QWidget", ""},
    {473, "input1TresholdWidget", "QWidget", "rmsLimiterTab"},
    {475, "input1TresholdSpinBox", "QDoubleSpinBox", "input1TresholdWidget"},
    {476, "operatingModeButton3", "QPushButton", "rmsLimiterTab"},
    {477, "linkedDevicesComboBox3", "QComboBox", "rmsLimiterTab"},
    {478, "input1AttackWidget", "QWidget", "rmsLimiterTab"},
    {492, "input1RatioSpinBox", "SpecialMaxValueDoubleSpinbox", "input1RatioWidget"},
    {493, "RMSLimiter1Widget", "QWidget", "rmsLimiterTab"},
    {498, "horizontalLayoutWidget_23", "QWidget", "RMSLimiter1LevelFrame"},
    {500, "label_15", "QLabel", "RMSLimiter1Widget"},
    {508, "label_16", "QLabel", "RMSLimiter2Widget"},
    {509, "input2ReleaseWidget", "QWidget", "rmsLimiterTab"},
    {523, "input2RatioSpinBox", "SpecialMaxValueDoubleSpinbox", "input2RatioWidget"},
    {526, "input2AttackSpinBox", "QSpinBox", "input2AttackWidget"},
    {527, "limiter_description3", "QLabel", "rmsLimiterTab"},
    {529, "Input2", "QLabel", "rmsLimiterTab"},
    {530, "outputRmsLimiter", "QWidget", ""},
    {531, "linkedDevicesComboBox4", "QComboBox", "outputRmsLimiter"},
    {532, "operatingModeButton4", "QPushButton", "outputRmsLimiter"},
    {533, "limiter2Widget_2", "QWidget", "outputRmsLimiter"},
    {540, "limiter2ReleaseSpinBox_2", "QSpinBox", "limiter2Widget_2"},
    {542, "horizontalLayoutWidget_25", "QWidget", "limiter2LevelFrame_2"},
    {545, "release4", "QLabel", "limiter2Widget_2"},
    {546, "limiter1Widget_2", "QWidget", "outputRmsLimiter"},
    {555, "horizontalLayoutWidget_26", "QWidget", "limiter1LevelFrame_2"},
    {558, "release3", "QLabel", "limiter1Widget_2"},
    {559, "output1ReleaseWidget", "QWidget", "outputRmsLimiter"},
    {573, "output1RatioSpinBox", "SpecialMaxValueDoubleSpinbox", "output1RatioWidget"},
    {577, "output2AttackWidget", "QWidget", "outputRmsLimiter"},
    {594, "output2RatioSpinBox", "SpecialMaxValueDoubleSpinbox", "output2RatioWidget"},
    {596, "Output2", "QLabel", "outputRmsLimiter"},
    // menus
    {597, "menuBar", "QMenuBar", "MixerWindow"},
    {598, "menuFile", "QMenu", "menuBar"},
    {599, "menuHardware", "QMenu", "menuBar"},
    {600, "menuConfigure", "QMenu", "menuHardware"},
    {601, "configurAccessRightsMenu", "QMenu", "menuConfigure"},
    {602, "menuDisplay", "QMenu", "menuConfigure"},
    {603, "passwordMenu", "QMenu", "menuHardware"},
    {604, "accessRightsMenu", "QMenu", "menuHardware"},
    {605, "presetMenu", "QMenu", "menuBar"},
    {606, "presetPasswordMenu", "QMenu", "presetMenu"},
    {607, "presetAccessRightsMenu", "QMenu", "presetMenu"},
    {608, "menuHelp", "QMenu", "menuBar"},
};

// One EQ page row: suffix (or a per-page name), class, parent and position on each page.
struct EqRow
{
    // Either a suffix glued after the page prefix, such as "GainSlider" giving
    // "inputEQ1GainSlider", or an "@" marker that eqName swaps for a page-specific name from
    // kEqHost1, kEqHost2 or kEqFiller.
    const char* suffix;
    const char* className;
    // Given in the same suffix or marker form as the suffix field and expanded the same way; empty
    // means the member is a tab page.
    const char* parent;
    // One position per page, in kEqPrefixes order. Page 0 runs 237 to 287 in table order, while
    // the other pages lay the same members out in a different order, so each column is listed in
    // full.
    int positions[4];
};
// Page number 0 to 3 indexes this table and the three below, and must agree with the column order
// of EqRow::positions.
const char* const kEqPrefixes[] = {"inputEQ1", "inputEQ2", "outputEQ1", "outputEQ2"};
// Level-layout hosts whose names share no prefix with their page, so a plain prefix plus suffix
// cannot build them.
const char* const kEqHost1[] = {"horizontalLayoutWidget_17", "horizontalLayoutWidget_29",
                                "horizontalLayoutWidget_31", "horizontalLayoutWidget_32"};
const char* const kEqHost2[] = {"horizontalLayoutWidget_18", "horizontalLayoutWidget_28",
                                "horizontalLayoutWidget_30", "horizontalLayoutWidget_33"};
// Filler widgets, one per EQ page, named without the page prefix.
const char* const kEqFiller[] = {"fillerWidget", "fillerWidget_3", "fillerWidget_4", "fillerWidget_5"};
// 51 rows per page, matching the 51 positions 237 to 287 of the first page. members_data expands
// them into 204 test rows.
const EqRow kEqRows[] = {
    {"Tab", "QWidget", "", {237, 288, 370, 421}},
    {"OutputWidget", "QWidget", "Tab", {238, 291, 373, 424}},
    {"LevelFrame1", "QFrame", "OutputWidget", {239, 295, 374, 425}},
    {"@host1", "QWidget", "LevelFrame1", {240, 296, 375, 426}},
    {"LevelLayout1", "QHBoxLayout", "@host1", {241, 297, 376, 427}},
    {"LevelFrame2", "QFrame", "OutputWidget", {242, 292, 377, 428}},
    {"@host2", "QWidget", "LevelFrame2", {243, 293, 378, 429}},
    {"LevelLayout2", "QHBoxLayout", "@host2", {244, 294, 379, 430}},
    {"@filler", "QWidget", "Tab", {245, 307, 389, 440}},
    {"DelayWidget", "QWidget", "Tab", {246, 319, 401, 452}},
    {"DelaySlider", "QSlider", "DelayWidget", {247, 320, 402, 453}},
    {"DelaySpinBox", "QDoubleSpinBox", "DelayWidget", {248, 321, 403, 454}},
    {"DelayTypeComboBox", "QComboBox", "DelayWidget", {249, 322, 404, 455}},
    {"GainWidget", "QWidget", "Tab", {250, 298, 380, 431}},
    {"GainSlider", "QSlider", "GainWidget", {251, 299, 381, 432}},
    {"GainSpinBox", "QDoubleSpinBox", "GainWidget", {252, 300, 382, 433}},
    {"qValueWidget", "QWidget", "Tab", {253, 324, 406, 457}},
    {"qValueSlider", "QSlider", "qValueWidget", {254, 325, 407, 458}},
    {"qValueSpinBox", "QDoubleSpinBox", "qValueWidget", {255, 326, 408, 459}},
    {"QAndBWButton", "QPushButton", "qValueWidget", {256, 327, 409, 460}},
    {"FrequencyWidget", "QWidget", "Tab", {257, 316, 398, 449}},
    {"FrequencySlider", "QSlider", "FrequencyWidget", {258, 317, 399, 450}},
    {"FrequencySpinBox", "QSpinBox", "FrequencyWidget", {259, 318, 400, 451}},
    {"TypeWidget", "QWidget", "Tab", {260, 308, 390, 441}},
    {"TypeComboBox", "QComboBox", "TypeWidget", {261, 309, 391, 442}},
    {"TypeLabel", "QLabel", "TypeWidget", {262, 310, 392, 443}},
    {"Edit1Button", "QPushButton", "Tab", {263, 329, 411, 462}},
    {"Edit2Button", "QPushButton", "Tab", {264, 333, 415, 466}},
    {"Edit3Button", "QPushButton", "Tab", {265, 306, 388, 439}},
    {"Edit4Button", "QPushButton", "Tab", {266, 305, 387, 438}},
    {"Edit5Button", "QPushButton", "Tab", {267, 314, 396, 447}},
    {"Edit6Button", "QPushButton", "Tab", {268, 313, 395, 446}},
    {"Edit7Button", "QPushButton", "Tab", {269, 303, 385, 436}},
    {"Edit8Button", "QPushButton", "Tab", {270, 304, 386, 437}},
    {"Edit9Button", "QPushButton", "Tab", {271, 312, 394, 445}},
    {"Edit10Button", "QPushButton", "Tab", {272, 332, 414, 465}},
    {"EnableSumButton1", "QPushButton", "Tab", {273, 323, 405, 456}},
    {"EnableSumButton2", "QPushButton", "Tab", {274, 302, 384, 435}},
    {"EnableSumButton3", "QPushButton", "Tab", {275, 311, 393, 444}},
    {"EnableSumButton4", "QPushButton", "Tab", {276, 290, 372, 423}},
    {"EnableSumButton5", "QPushButton", "Tab", {277, 301, 383, 434}},
    {"EnableSumButton6", "QPushButton", "Tab", {278, 289, 371, 422}},
    {"EnableSumButton7", "QPushButton", "Tab", {279, 328, 410, 461}},
    {"EnableSumButton8", "QPushButton", "Tab", {280, 330, 412, 463}},
    {"EnableSumButton9", "QPushButton", "Tab", {281, 315, 397, 448}},
    {"EnableSumButton10", "QPushButton", "Tab", {282, 331, 413, 464}},
    {"PlotWidgetContainer", "QWidget", "Tab", {283, 334, 416, 467}},
    {"PlotWidget", "QCustomPlot", "PlotWidgetContainer", {284, 335, 417, 468}},
    {"SaveEQPNGButton", "QPushButton", "Tab", {285, 338, 418, 469}},
    {"TracerTextButton", "QPushButton", "Tab", {286, 337, 419, 470}},
    {"GotoEQWindowButton", "QPushButton", "Tab", {287, 336, 420, 471}},
};

// Builds a member name for an EQ page. For example, eqName("GainSlider", 2) gives
// "outputEQ1GainSlider", and eqName("@host1", 1) gives "horizontalLayoutWidget_29". page must be 0
// to 3, since it indexes fixed four-entry arrays unchecked.
QString eqName(const char* suffix, int page)
{
    const QString s = QLatin1String(suffix);
    // Markers are compared as whole strings, so only the three exact marker spellings are swapped;
    // any other suffix falls through to prefix concatenation.
    if (s == "@host1")
        return QLatin1String(kEqHost1[page]);
    if (s == "@host2")
        return QLatin1String(kEqHost2[page]);
    if (s == "@filler")
        return QLatin1String(kEqFiller[page]);
    return QLatin1String(kEqPrefixes[page]) + s;
}

// Returns an empty string for an object with no parent, so a parentless member fails any row that
// expects a named parent.
QString parentName(const QObject* object)
{
    return object->parent() ? object->parent()->objectName() : QString();
}

} // namespace

// The mixer window form: member order, classes, parents, actions, menus and tabs.
class TestMixerWindowForm : public QObject
{
    Q_OBJECT
private slots:
    // The cases only read the form, so one build serves them all.
    void initTestCase() { m_form = std::make_unique<MixerForm>(); }
    void cleanupTestCase() { m_form.reset(); }

    // One row per member: the hand-written kMembers entries first, then the 204 generated EQ rows.
    // Together they cover a sample of the 609 positions, not all of them.
    void members_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parent");
        for (const MemberRow& row : kMembers)
            QTest::newRow(row.name) << row.index << row.name << row.className << row.parent;
        // Pages outer and rows inner, so each page's rows are added together. Row order does not
        // matter, because each row carries its own position.
        for (int page = 0; page < 4; ++page) {
            for (const EqRow& row : kEqRows) {
                const QString name = eqName(row.suffix, page);
                // An empty parent stays empty instead of becoming a bare prefix such as
                // "inputEQ1". The tab-page branch in members relies on that empty value.
                const QString parent = *row.parent ? eqName(row.parent, page) : QString();
                // Position, name, class and parent for the same member on this page. For page 3
                // the "Tab" row becomes outputEQ2Tab at 421, a page of the tab widget.
                QTest::newRow(qPrintable(name)) << row.positions[page] << name << row.className << parent;
            }
        }
    }
    // Looks up one member by position on the shared form and checks its name, exact class and
    // placement. Placement means membership in the tab widget when no parent is expected, and
    // otherwise the parent's objectName.
    void members()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parent);
        const MixerForm& form = *m_form;
        // A null return fails at the next line, before any dereference.
        QObject* member = mixerMember(form.ui, index);
        QVERIFY(member);
        QCOMPARE(member->objectName(), name);
        // The className string is converted from Latin-1 so it compares with the QString column;
        // the test data keeps class names in plain ASCII.
        QCOMPARE(QString::fromLatin1(member->metaObject()->className()), className);
        if (parent.isEmpty()) {
            // A page: created without parent, then handed to the tab widget.
            QVERIFY(form.ui.tabs->indexOf(qobject_cast<QWidget*>(member)) >= 0);
        } else {
            // Only the direct parent's name is compared, so a member moved deeper into the tree
            // under a same-named chain would still need this name to match.
            QCOMPARE(parentName(member), parent);
        }
    }

    // Counts every member by exact class and checks that no two share an object name. Because the
    // maps must be equal, the expected counts must add up to the member total:
    // 137+124+62+47+42+37+36+35+33+17+14+11+5+4+2+1+1+1 = 609.
    void classCounts()
    {
        const QMap<QString, int> expected{{"QPushButton", 137},
                                          {"QWidget", 124},
                                          {"QSlider", 62},
                                          {"QLabel", 47},
                                          {"QDoubleSpinBox", 42},
                                          {"QAction", 37},
                                          {"QSpinBox", 36},
                                          {"QFrame", 35},
                                          {"QHBoxLayout", 33},
                                          {"QComboBox", 17},
                                          {"QLineEdit", 14},
                                          {"QMenu", 11},
                                          {"QCustomPlot", 5},
                                          {"SpecialMaxValueDoubleSpinbox", 4},
                                          {"SpecialMaxValueSpinbox", 2},
                                          {"QVBoxLayout", 1},
                                          {"QTabWidget", 1},
                                          {"QMenuBar", 1}};
        // Builds its own form, independent of the shared one, and walks positions 0 to
        // kMixerMembers - 1.
        MixerForm form;
        QMap<QString, int> counted;
        QSet<QString> names;
        for (int i = 0; i < zortest::kMixerMembers; ++i) {
            QObject* member = mixerMember(form.ui, i);
            // operator[] on QMap starts a new class at 0 before incrementing, so each first
            // sighting counts as 1. A class missing from expected, or a count that is off by one,
            // makes the map comparison fail.
            ++counted[QString::fromLatin1(member->metaObject()->className())];
            names.insert(member->objectName());
        }
        QCOMPARE(counted, expected);
        // A QSet keeps one copy of each name, so any repeated objectName makes the set smaller
        // than the member count.
        QCOMPARE(names.size(), zortest::kMixerMembers); // every member named, no name twice
    }

    // Checks what setupUi sets on the main window itself: name, size, title, modality, document
    // mode, and which central widget and menu bar it installed.
    void window()
    {
        MixerForm form;
        QCOMPARE(form.window->objectName(), QStringLiteral("MixerWindow"));
        QCOMPARE(form.window->size(), QSize(1024, 775));
        QCOMPARE(form.window->windowTitle(), QStringLiteral("MixerWindow"));
        QCOMPARE(form.window->windowModality(), Qt::NonModal);
        QVERIFY(form.window->documentMode());
        // The window's central widget and menu bar must be the very objects held in ui, not merely
        // widgets with equal names.
        QCOMPARE(form.window->centralWidget(), form.ui.centralWidget);
        QCOMPARE(form.window->menuBar(), form.ui.menuBar);
        // findChild searches recursively by default, so the form must create no status bar
        // anywhere under the window.
        QVERIFY(!form.window->findChild<QStatusBar*>());

        // A name given before setupUi stays.
        QMainWindow named;
        // The name is set before setupUi, so the check below shows the form keeps an existing
        // window name and does not overwrite it with "MixerWindow".
        named.setObjectName(QStringLiteral("Editor"));
        Ui_MixerWindow ui;
        ui.setupUi(&named);
        QCOMPARE(named.objectName(), QStringLiteral("Editor"));
    }

    // Checks the tab widget's pages in display order, their empty captions, which pages carry
    // icons, the page selected after setup, and the icon size and focus policy.
    void tabs()
    {
        // Display order, which differs from the member position order; for example, xoverTab sits
        // between the two input and the two output EQ pages.
        const QStringList pages{"tab_1",        "ta_2",          "inputMixerTab",   "levelsTab",
                                "inputEQ1Tab",  "inputEQ2Tab",   "xoverTab",        "outputEQ1Tab",
                                "outputEQ2Tab", "rmsLimiterTab", "outputRmsLimiter"};
        // Positions 0, 1, 9 and 10, that is tab_1, ta_2, rmsLimiterTab and outputRmsLimiter. Every
        // other page must have a non-null icon, since the comparison runs both ways.
        const QSet<int> withoutIcon{0, 1, 9, 10};
        MixerForm form;
        QCOMPARE(form.ui.tabs->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(form.ui.tabs->widget(i)->objectName(), pages.at(i));
            // Pages are told apart by icon only: every caption must be empty.
            QCOMPARE(form.ui.tabs->tabText(i), QString());
            QCOMPARE(form.ui.tabs->tabIcon(i).isNull(), withoutIcon.contains(i));
        }
        // Position 8 in the list above, so the form opens on outputEQ2Tab.
        QCOMPARE(form.ui.tabs->currentIndex(), 8);
        QCOMPARE(form.ui.tabs->iconSize(), QSize(76, 44));
        QCOMPARE(form.ui.tabs->focusPolicy(), Qt::NoFocus);
    }

    // One row per action, in the order the actions occupy member positions 0 to 36. That gives the
    // 37 QAction members that classCounts expects.
    void actions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("flags"); // 1 checkable, 2 checked, 4 hidden
        const struct
        {
            const char* name;
            const char* text;
            const char* menu;
            int flags;
        } rows[] = {
            {"openAction", "Open", "menuFile", 0},
            {"saveAction", "Save", "menuFile", 0},
            {"loadFactoryFileAction", "Load Factory File", "menuFile", 0},
            {"restorePresetsAction", "Restore Presets", "menuFile", 0},
            {"backupPresetsAction", "Backup Presets", "menuFile", 0},
            {"enterPasswordAction", "Enter Password", "menuHardware", 0},
            {"lockUnitAction", "Lock Unit", "menuHardware", 0},
            {"firmwareUpdateAction", "Firmware Update", "menuHardware", 0},
            {"actionAbout", "About", "menuHelp", 0},
            {"powerOnPresetAction", "Power On Preset", "menuConfigure", 0},
            {"configurLockedAccessRightsAction", "Locked Access Rights", "configurAccessRightsMenu", 0},
            {"configurUserAccessRightsAction", "User Access Rights", "configurAccessRightsMenu", 0},
            {"configurAdminAccessRightsAction", "Admin Access Rights", "configurAccessRightsMenu", 0},
            {"actionDeveloper_Access_Rights", "Developer Access Rights", "", 0},
            {"dispalyOnAction", "On", "menuDisplay", 3},
            {"delayedOffAction", "Delayed Off", "menuDisplay", 1},
            {"dimmedAction", "Dimmed", "menuDisplay", 1},
            {"actionNetwork_setting", "Network setting", "", 0},
            {"networkSettingsAction", "Network Settings", "menuConfigure", 0},
            {"autoPowerDownAction", "Auto Power Down", "menuConfigure", 0},
            {"userPasswordAction", "User Password", "passwordMenu", 0},
            {"adminPasswordAction", "Admin Password", "passwordMenu", 0},
            {"developerPasswordAction", "Developer Password ", "passwordMenu", 0},
            {"actionLocked_Access_Rights_2", "Locked Access Rights", "", 0},
            {"lockedAccessRightsAction", "Locked Access Rights", "accessRightsMenu", 0},
            {"userAccessRightsAction", "User Access Rights", "accessRightsMenu", 0},
            {"adminAccessRightsAction", "Admin Access Rights", "accessRightsMenu", 0},
            {"clearAllUserPresetsAction", "Clear All User Presets", "presetMenu", 0},
            {"clearAllFactoryPresetsAction", "Clear All Factory Presets", "presetMenu", 0},
            {"presetAdminPasswordAction", "Admin Password", "presetPasswordMenu", 0},
            {"presetDeveloperPasswordAction", "Developer Password", "presetPasswordMenu", 0},
            {"presetLockedAccessRightsAction", "Locked Access Rights", "presetAccessRightsMenu", 0},
            {"presetUserAccessRightsAction", "User Access Rights", "presetAccessRightsMenu", 0},
            {"presetAdminAccessRightsAction", "Admin Access Rights", "presetAccessRightsMenu", 0},
            {"readOnlyPresetRangeAction", "Read-Only Preset Range", "menuConfigure", 0},
            {"changePasswordAction", "Change Password", "menuConfigure", 0},
            {"resetAction", "Reset", "menuFile", 4},
        };
        // Row order supplies each position, so moving a row here changes which member it is
        // checked against. kMembers pins openAction at 0 and resetAction at 36.
        int index = 0;
        for (const auto& row : rows)
            QTest::newRow(row.name) << index++ << row.name << row.text << row.menu << row.flags;
    }
    // Checks one action's name, owner, text, icon, shortcut, flags and the single menu that shows
    // it.
    void actions()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, menu);
        QFETCH(int, flags);
        const MixerForm& form = *m_form;
        auto* action = qobject_cast<QAction*>(mixerMember(form.ui, index));
        QVERIFY(action);
        QCOMPARE(action->objectName(), name);
        // Every action is owned by the main window itself, not by the menu that displays it.
        QCOMPARE(action->parent(), form.window.get());
        QCOMPARE(action->text(), text);
        QVERIFY(action->icon().isNull());
        QVERIFY(action->shortcut().isEmpty());
        // Decodes the flags column. For example, dispalyOnAction with 3 must be checkable and
        // checked, while resetAction with 4 is neither checkable nor checked and is hidden.
        QCOMPARE(action->isCheckable(), bool(flags & 1));
        QCOMPARE(action->isChecked(), bool(flags & 2));
        QCOMPARE(action->isVisible(), !(flags & 4));
        QStringList menus;
        // associatedWidgets can also list the menu bar or other widgets, so only QMenu hosts are
        // collected.
        for (QWidget* widget : action->associatedWidgets()) {
            if (qobject_cast<QMenu*>(widget))
                menus << widget->objectName();
        }
        // An empty menu column means the action sits in no menu; otherwise it must sit in exactly
        // that one menu.
        QCOMPARE(menus, menu.isEmpty() ? QStringList() : QStringList{menu});
    }

    // One row per menu host: the entries it shows, in order, naming submenus by their menu's
    // objectName and plain actions by their own.
    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        // The menu bar is a QMenuBar, not a QMenu, so its empty title is never compared. Its
        // entries are the top-level menus.
        QTest::newRow("bar") << "menuBar"
                             << "" << QStringList{"menuFile", "menuHardware", "presetMenu", "menuHelp"};
        // resetAction is listed even though it is hidden, because a hidden action still appears in
        // the menu's action list.
        QTest::newRow("File") << "menuFile"
                              << "File"
                              << QStringList{
                                     "openAction",           "saveAction",          "loadFactoryFileAction",
                                     "restorePresetsAction", "backupPresetsAction", "resetAction"};
        // Submenus and plain actions interleave here, so the expected list fixes their exact
        // relative order.
        QTest::newRow("Hardware") << "menuHardware"
                                  << "Hardware" << QStringList{"enterPasswordAction", "passwordMenu",
                                                               "accessRightsMenu",    "menuConfigure",
                                                               "lockUnitAction",      "firmwareUpdateAction"};
        QTest::newRow("Change Password")
            << "passwordMenu"
            << "Change Password"
            << QStringList{"userPasswordAction", "adminPasswordAction", "developerPasswordAction"};
        QTest::newRow("Access Rights")
            << "accessRightsMenu"
            << "Access Rights"
            << QStringList{"lockedAccessRightsAction", "userAccessRightsAction", "adminAccessRightsAction"};
        QTest::newRow("Configure") << "menuConfigure"
                                   << "Configure" << QStringList{"changePasswordAction",
                                                                 "networkSettingsAction",
                                                                 "powerOnPresetAction",
                                                                 "readOnlyPresetRangeAction",
                                                                 "configurAccessRightsMenu",
                                                                 "autoPowerDownAction",
                                                                 "menuDisplay"};
        QTest::newRow("Configure/Access Rights")
            << "configurAccessRightsMenu"
            << "Access Rights"
            << QStringList{"configurLockedAccessRightsAction", "configurUserAccessRightsAction",
                           "configurAdminAccessRightsAction"};
        QTest::newRow("Display") << "menuDisplay"
                                 << "Display"
                                 << QStringList{"dispalyOnAction", "delayedOffAction", "dimmedAction"};
        QTest::newRow("Preset") << "presetMenu"
                                << "Preset"
                                << QStringList{"presetPasswordMenu", "presetAccessRightsMenu",
                                               "clearAllUserPresetsAction", "clearAllFactoryPresetsAction"};
        QTest::newRow("Password") << "presetPasswordMenu"
                                  << "Password"
                                  << QStringList{"presetAdminPasswordAction",
                                                 "presetDeveloperPasswordAction"};
        QTest::newRow("AccessRights")
            << "presetAccessRightsMenu"
            << "AccessRights"
            << QStringList{"presetLockedAccessRightsAction", "presetUserAccessRightsAction",
                           "presetAdminAccessRightsAction"};
        QTest::newRow("Help") << "menuHelp"
                              << "Help" << QStringList{"actionAbout"};
    }
    // Looks up a menu host by object name on the shared form and compares its entries in order,
    // failing on any separator.
    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        const MixerForm& form = *m_form;
        // Looked up as QWidget so that the QMenuBar row and the QMenu rows share one path.
        QWidget* widget = form.find<QWidget>(qPrintable(menu));
        QVERIFY(widget);
        // Only a QMenu has a title to check; the menu bar row skips this comparison.
        if (auto* asMenu = qobject_cast<QMenu*>(widget))
            QCOMPARE(asMenu->title(), title);
        QStringList seen;
        for (QAction* action : widget->actions()) {
            QVERIFY(!action->isSeparator());
            // A submenu appears in its parent's list as its menuAction, whose menu() is set, so it
            // is reported by the submenu's name rather than the action's.
            seen << (action->menu() ? action->menu()->objectName() : action->objectName());
        }
        QCOMPARE(seen, entries);
    }

private:
    // Built once in initTestCase and released in cleanupTestCase; members, actions and menus
    // dereference it and must only read it.
    std::unique_ptr<MixerForm> m_form;
};

// The class is declared in this .cpp file with Q_OBJECT, so the moc output is included right after
// this line for it to build.
ZOR_TEST_MAIN(TestMixerWindowForm)
#include "tst_mixerwindowform.moc"
