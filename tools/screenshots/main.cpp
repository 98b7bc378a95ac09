// Renders the program's windows with three simulated units on 127.0.0.1 and writes them
// as PNG files: the main window (with a carbon-copy group of two units, opened), every
// page of the mixer window showing the first unit, and the EQ window.
//
//   zor-screenshots <output folder>
//
// It runs in a throw-away world (settings, working folder and group file in a temporary
// folder), like the tests; the user's own settings and files are never touched.

#include "ScenarioFixture.h"
#include "TestMain.h"
#include "app/Startup.h"
#include "groups/widgets/BaseGroupWidget.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/WindowsManager.h"
#include "mixer/MixerWindow.h"
#include "sections/EqWindow.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

bool save(QWidget* window, const QString& folder, const QString& name)
{
    QTest::qWait(300); // let queued replots and rebuilds run before the grab
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

QString fileName(const QString& text)
{
    QString name = text.toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return name;
}

int render(const QString& folder)
{
    zortest::ScenarioFixture scenario;
    if (!scenario.startWithCarbonCopyGroup())
        return 2;
    GlobalWindow* main = zortest::ScenarioFixture::mainWindow();
    main->resize(1280, 800);
    zortest::ScenarioFixture::panel(zortest::ScenarioFixture::kGroupName)->expand();
    bool ok = save(main, folder, QStringLiteral("main-window"));

    if (!scenario.openMixer(0))
        return 2;
    MixerWindow* mixer = zortest::ScenarioFixture::mixerWindow();
    auto* tabs = mixer->findChild<QTabWidget*>(QStringLiteral("tabs"));
    if (!tabs)
        return 2;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        ok = save(mixer, folder,
                  QStringLiteral("mixer-%1-%2")
                      .arg(i + 1)
                      .arg(fileName(tabs->tabText(i).isEmpty() ? tabs->widget(i)->objectName()
                                                               : tabs->tabText(i)))) &&
             ok;
    }

    EqWindow* eq = zortest::ScenarioFixture::windows()->eqWindow();
    eq->show();
    ok = save(eq, folder, QStringLiteral("eq-window")) && ok;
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
    return render(folder);
}
