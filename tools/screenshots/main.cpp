// Renders the program's windows with three simulated units on 127.0.0.1 and writes them
// as PNG files: the main window (with a carbon-copy group of two units, opened), every
// page of the mixer window showing the first unit (its EQ band labels switched on), the
// mixer window with a disabled tab and with all tabs disabled as while a unit loads, the
// levels and dynamics pages in developer mode, the questions of Preset > Clear All User
// Presets and Clear All Factory Presets, and the EQ window opened from the first EQ page's
// enlarge button. The units report meter levels, so the meters show bars.
//
//   zor-screenshots <output folder>
//
// The simulated units answer the whole-state request with the program's default preset
// values (as a unit holding them would report them) and the preset-names request with a
// few named presets, so the mixer window leaves its loading state as with a real unit.
//
// It runs in a throw-away world (settings, working folder and group file in a temporary
// folder), like the tests; the user's own settings and files are never touched.

#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "app/Startup.h"
#include "groups/widgets/BaseGroupWidget.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/WindowsManager.h"
#include "mixer/MixerWindow.h"
#include "mixer/data/MixerData.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetDataConverter.h"
#include "protocol/CtrlCmd.h"
#include "protocol/Uid.h"
#include "protocol/WireRecords.h"
#include "sections/EqWindow.h"
#include "store/AccessRights.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <utility>

namespace {

constexpr int kStepTimeoutMs = 10000;
constexpr quint32 kAllUnitRights = 0x7ff;
constexpr quint32 kAllPresetRights = 0x3;
constexpr int kLevelsPage = 3;
constexpr int kInputEq1Page = 4;
constexpr int kInputDynamicsPage = 9;
constexpr int kOutputDynamicsPage = 10;

bool save(QWidget* window, const QString& folder, const QString& name)
{
    QTest::qWait(300); // let queued replots and rebuilds run before the grab
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool saved = window->grab().save(path);
    std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "FAILED", qPrintable(path), window->width(),
                window->height());
    return saved;
}

QString fileName(const QString& text)
{
    QString name = text.toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return name;
}

// A few bands of the first input and output EQs with gain and one notch, so their labels
// have something to show.
void shapeEqs(PresetData& preset)
{
    for (const char* eq : {"InputEQ1", "OutputEQ1"}) {
        const QString band = QLatin1String(eq) + QStringLiteral("Edit");
        preset[band + QStringLiteral("2dBgain")].value = 6.0f;
        preset[band + QStringLiteral("5dBgain")].value = -4.5f;
        preset[band + QStringLiteral("7filterType")].value = 1;
        for (const char* on : {"2", "5", "7"})
            preset[band + QLatin1String(on) + QStringLiteral("isSumEnable")].value = 1u;
    }
}

// The unit's meter record: analog inputs, AES inputs, DSP inputs, outputs, RMS limiters
// and output limiters, two values each.
void reportLevels(zortest::SimulatedUnit& unit)
{
    unit.sendAttribute(Uid(20, 0, 0, 0),
                       zortest::floats({-12, -20, -30, -45, -10, -18, -6, -15, 3, 6, 4, 8}));
}

// The whole state of a unit in administrator mode with every right, holding the
// program's default preset values.
QByteArray wholeStateRecord()
{
    PresetData defaults;
    shapeEqs(defaults);
    DevicePresetAttributes preset;
    PresetDataConverter().presetDataToDevicePreset(preset, defaults);

    DeviceInitData state;
    TextField::assign(state.presetInfo.name, QByteArrayLiteral("Live Show"));
    state.presetInfo.index = 0;
    state.presetAccess.lockedAccessRights = kAllPresetRights;
    state.presetAccess.userAccessRights = kAllPresetRights;
    state.presetAccess.adminAccessRights = kAllPresetRights;
    state.modes.currentModeType = 1; // administrator
    state.network.dhcp = 1;
    TextField::assign(state.network.ipAddress, QByteArrayLiteral("127.0.0.1"));
    TextField::assign(state.network.subnetMask, QByteArrayLiteral("255.0.0.0"));
    state.dsp = preset.dsp;
    for (int word :
         {DeviceSystemConfig::LockedRights, DeviceSystemConfig::UserRights, DeviceSystemConfig::AdminRights})
        state.systemConfig.accessRights[word] = qint32(kAllUnitRights);
    TextField::assign(state.versions.mcuVersion, QByteArrayLiteral("1.2.0"));
    TextField::assign(state.versions.dspVersion, QByteArrayLiteral("1.1.0"));
    state.deviceId = QByteArrayLiteral("SCN-0001");
    return toBytes(state);
}

// The reply to the preset-names request: 100 names of 16 bytes.
QByteArray presetNames()
{
    const QByteArray named[] = {"Live Show", "Speech", "Music", "Rehearsal"};
    QByteArray names;
    for (int i = 0; i < 100; ++i) {
        PresetName name;
        TextField::assign(name.name, i < int(std::size(named)) ? named[i] : QByteArrayLiteral("Empty"));
        names += toBytes(name);
    }
    return names;
}

bool fail(const char* why)
{
    std::fprintf(stderr, "screenshots: %s\n", why);
    return false;
}

// The levels page and the two dynamics pages as a developer sees them: with the output
// limiters' release times and the RMS-limiter buttons, which the other modes hide.
bool renderDeveloperPages(MixerWindow* mixer, QTabWidget* tabs, const QString& folder)
{
    AccessRightsResolver& rights = mixer->mixerData()->accessRightsResolver;
    const int mode = rights.mode();
    rights.setMode(DEVELOPER_MODE);
    mixer->refreshModeAndRights();
    bool ok = true;
    for (int i : {kLevelsPage, kInputDynamicsPage, kOutputDynamicsPage}) {
        // The dynamics pages open by the levels page's buttons; they are opened here directly.
        const bool enabled = tabs->isTabEnabled(i);
        tabs->setTabEnabled(i, true);
        tabs->setCurrentIndex(i);
        ok = save(mixer, folder,
                  QStringLiteral("mixer-developer-%1-%2")
                      .arg(i + 1)
                      .arg(fileName(tabs->widget(i)->objectName()))) &&
             ok;
        tabs->setTabEnabled(i, enabled);
    }
    rights.setMode(mode);
    mixer->refreshModeAndRights();
    return ok;
}

bool renderMixerPages(const QString& folder)
{
    MixerWindow* mixer = zortest::ScenarioFixture::mixerWindow();
    auto* tabs = mixer->findChild<QTabWidget*>(QStringLiteral("tabs"));
    if (!tabs)
        return fail("no tab widget");
    // The unit's data load ends with its last preset name.
    if (!QTest::qWaitFor([tabs] { return tabs->isEnabled(); }, kStepTimeoutMs))
        return fail("the mixer window stayed in its loading state");
    // Every EQ page shows its band labels.
    for (const char* page : {"inputEQ1", "inputEQ2", "outputEQ1", "outputEQ2"}) {
        auto* labels =
            mixer->findChild<QPushButton*>(QLatin1String(page) + QStringLiteral("TracerTextButton"));
        if (!labels)
            return fail("no label button on an EQ page");
        if (!labels->isChecked())
            labels->click();
    }
    bool ok = true;
    for (int i = 0; i < tabs->count(); ++i) {
        // Pages the window keeps disabled are opened anyway, to show their content.
        const bool enabled = tabs->isTabEnabled(i);
        tabs->setTabEnabled(i, true);
        tabs->setCurrentIndex(i);
        const QString title = tabs->tabText(i).isEmpty() ? tabs->widget(i)->objectName() : tabs->tabText(i);
        ok = save(mixer, folder, QStringLiteral("mixer-%1-%2").arg(i + 1).arg(fileName(title))) && ok;
        tabs->setTabEnabled(i, enabled);
    }
    ok = renderDeveloperPages(mixer, tabs, folder) && ok;
    // A 2-way unit has no second input EQ; while a unit loads, all pages are disabled.
    tabs->setCurrentIndex(kInputEq1Page);
    const bool secondEq = tabs->isTabEnabled(kInputEq1Page + 1);
    tabs->setTabEnabled(kInputEq1Page + 1, false);
    ok = save(mixer, folder, QStringLiteral("mixer-tab-disabled")) && ok;
    tabs->setEnabled(false);
    ok = save(mixer, folder, QStringLiteral("mixer-tabs-disabled")) && ok;
    tabs->setEnabled(true);
    tabs->setTabEnabled(kInputEq1Page + 1, secondEq);
    return ok;
}

// The questions the Preset menu asks before it erases presets, opened from the menu and
// answered with Cancel once saved.
bool renderClearDialogs(const QString& folder)
{
    MixerWindow* mixer = zortest::ScenarioFixture::mixerWindow();
    bool ok = true;
    const std::pair<const char*, const char*> questions[] = {
        {"clearAllUserPresetsAction", "ClearAllUserPresetsDialog"},
        {"clearAllFactoryPresetsAction", "ClearAllFactoryPresetsDialog"}};
    for (const auto& [actionName, dialogName] : questions) {
        auto* action = mixer->findChild<QAction*>(QLatin1String(actionName));
        if (!action || !action->isEnabled())
            return fail("no clear presets action");
        bool shown = false;
        zortest::whenModalShown(QLatin1String(dialogName), [&](QDialog& dialog) {
            shown = true;
            ok = save(&dialog, folder, fileName(dialog.windowTitle())) && ok;
            zortest::closingAction(QStringLiteral("Cancel"))(dialog);
        });
        action->trigger();
        if (!shown)
            return fail("a clear presets question did not open");
    }
    return ok;
}

bool renderEqWindow(const QString& folder)
{
    MixerWindow* mixer = zortest::ScenarioFixture::mixerWindow();
    auto* tabs = mixer->findChild<QTabWidget*>(QStringLiteral("tabs"));
    tabs->setCurrentIndex(kInputEq1Page);
    auto* enlarge = mixer->findChild<QPushButton*>(QStringLiteral("inputEQ1GotoEQWindowButton"));
    if (!enlarge)
        return fail("no enlarge button on the first EQ page");
    QTest::mouseClick(enlarge, Qt::LeftButton);
    EqWindow* eq = zortest::ScenarioFixture::windows()->eqWindow();
    if (!QTest::qWaitFor([eq] { return eq->isVisible(); }, kStepTimeoutMs))
        return fail("the EQ window did not open");
    const bool ok = save(eq, folder, QStringLiteral("eq-window"));
    QTest::mouseClick(eq->findChild<QPushButton*>(QStringLiteral("returnButton")), Qt::LeftButton);
    if (!QTest::qWaitFor([mixer, eq] { return mixer->isVisible() && !eq->isVisible(); }, kStepTimeoutMs))
        return fail("the EQ window did not return to the mixer window");
    return save(mixer, folder, QStringLiteral("eq-returned")) && ok;
}

int render(const QString& folder)
{
    zortest::ScenarioFixture scenario;
    const QByteArray state = wholeStateRecord();
    const QByteArray names = presetNames();
    for (int i = 0; i < zortest::ScenarioFixture::kUnitCount; ++i) {
        scenario.unit(i).setAttributeReply(Uid(25, 0, 0, 0), state);
        scenario.unit(i).setControlReply(GET_ALL_PRESET_NAME, names);
    }
    if (!scenario.startWithCarbonCopyGroup())
        return 2;
    for (int i = 0; i < zortest::ScenarioFixture::kUnitCount; ++i)
        reportLevels(scenario.unit(i));
    GlobalWindow* main = zortest::ScenarioFixture::mainWindow();
    main->resize(1280, 800);
    zortest::ScenarioFixture::panel(zortest::ScenarioFixture::kGroupName)->expand();
    bool ok = save(main, folder, QStringLiteral("main-window"));

    if (!scenario.openMixer(0))
        return 2;
    // The mixer window's meters follow the unit shown from its next report on.
    reportLevels(scenario.unit(0));
    ok = renderMixerPages(folder) && ok;
    ok = renderClearDialogs(folder) && ok;
    ok = renderEqWindow(folder) && ok;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 64;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    zortest::TestEnvironment environment;
    prepareApplication();
    QApplication app(argc, argv);
    setUpApplication(app);
    environment.setUp();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        std::printf("platform %s, screen %dx%d\n", qPrintable(QGuiApplication::platformName()),
                    screen->geometry().width(), screen->geometry().height());
    return render(folder);
}
