/*
 * Starts the application in this process with no software password and checks what the start
 * builds. It checks the settings applied by setUpApplication and that only the main window is
 * shown. It also checks that a second start adds nothing, that discovery finds an announced unit,
 * and that the mixer window's button returns to the main window. The tests depend on their order:
 * startsAtOnce builds the windows manager that globalButtonReturns uses.
 */
#include "AppDriver.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "app/EnterAppPasswordDialog.h"
#include "app/Startup.h"
#include "groups/model/GroupManager.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/WindowsManager.h"
#include "mixer/MixerWindow.h"
#include "sections/EqWindow.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QIcon>
#include <QPushButton>

// The started application binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

namespace {

QApplication& application()
{
    // static_cast does not check, so the core instance must already be a QApplication.
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

WindowsManager* windowsManager()
{
    // The context hands out an interface; dynamic_cast yields the concrete manager, or null before
    // start.
    return dynamic_cast<WindowsManager*>(AppContext::instance()->windowsManager());
}

QStringList visibleWindows()
{
    QStringList names;
    // Class names of the visible top-level widgets, in the order topLevelWidgets() gives them.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names << QString::fromLatin1(widget->metaObject()->className());
    }
    return names;
}

} // namespace

// Without a software password the application starts at once.
class TestStartupNoPassword : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppContext::instance()->groupManager()->setGroupFilePath(
            QDir::current().absoluteFilePath(QStringLiteral("groups.config")));
        // Applies the application-wide settings that applicationConstants checks.
        setUpApplication(application());
    }

    void applicationConstants_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("version") << "version"
                                 << "1.4";
        QTest::newRow("font pixel size") << "font"
                                         << "12";
        QTest::newRow("wheel scroll lines") << "wheel"
                                            << "1";
        QTest::newRow("window icon size") << "icon"
                                          << "512x512";
        QTest::newRow("log line") << "log"
                                  << "[debug] (Startup.cpp:7) - hello";
    }
    void applicationConstants()
    {
        QFETCH(QString, what);
        QFETCH(QString, expected);
        QString actual;
        if (what == "version") {
            actual = QCoreApplication::applicationVersion();
        } else if (what == "font") {
            actual = QString::number(QApplication::font().pixelSize());
        } else if (what == "wheel") {
            actual = QString::number(QApplication::wheelScrollLines());
        } else if (what == "icon") {
            // The first size the window icon offers must be 512 by 512.
            const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
            QVERIFY(!QApplication::windowIcon().isNull());
            QVERIFY(!sizes.isEmpty());
            actual = QStringLiteral("%1x%2").arg(sizes.first().width()).arg(sizes.first().height());
        } else {
            const QMessageLogContext context("Startup.cpp", 7, "f()", "default");
            actual = qFormatLogMessage(QtDebugMsg, context, QStringLiteral("hello"));
        }
        QCOMPARE(actual, expected);
    }

    void startsAtOnce()
    {
        // No password is stored in this process, so beginStart runs the whole start at once.
        beginStart();

        // No prompt; the main window alone is shown.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!dynamic_cast<EnterAppPasswordDialog*>(widget));
        WindowsManager* manager = windowsManager();
        QVERIFY(manager);
        QCOMPARE(visibleWindows(), QStringList{"GlobalWindow"});
        QCOMPARE(manager->mixerWindow(), MixerWindow::instance());
        QVERIFY(manager->eqWindow());

        // A second start builds nothing more.
        AppContext::instance()->start();
        // The same manager pointer and a single GlobalWindow show the second start() reused what
        // the first built.
        QCOMPARE(windowsManager(), manager);
        int mainWindows = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            mainWindows += qobject_cast<GlobalWindow*>(widget) ? 1 : 0;
        QCOMPARE(mainWindows, 1);

        // Discovery runs: an announced unit is added and connected.
        zortest::SimulatedUnit unit;
        QVERIFY(unit.listen());
        const QString mac = QStringLiteral("02:00:00:00:00:71");
        // The unit's MAC is announced until the unit is found, then the connection to it must
        // open.
        QVERIFY(zortest::announceUntilFound(unit, mac));
        QVERIFY(unit.waitForConnected());
    }

    // The mixer window's button leads back to the main window.
    void globalButtonReturns()
    {
        WindowsManager* manager = windowsManager();
        QVERIFY(manager);
        DeviceInfo info;
        info.mac = QStringLiteral("DEMO-71");
        info.name = QStringLiteral("DemoOne");
        // A demo device needs no simulated unit behind it.
        info.isDemo = true;
        manager->showMixerWindow(DeviceManager::instance()->addDevice(info));
        // Showing the mixer hides the main window, leaving MixerWindow alone visible.
        QCOMPARE(visibleWindows(), QStringList{"MixerWindow"});

        auto* button = MixerWindow::instance()->findChild<QPushButton*>(QStringLiteral("globalButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The click must swap back to GlobalWindow alone.
        QCOMPARE(visibleWindows(), QStringList{"GlobalWindow"});
    }
};

ZOR_TEST_MAIN(TestStartupNoPassword)
#include "tst_startupnopassword.moc"
