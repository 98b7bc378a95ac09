/*
 * Drives WindowsManager through its moves between the main, mixer and EQ windows and records the
 * show and hide events these cause. initTestCase writes a group file with a separate GroupManager,
 * points the shared GroupManager at it, creates the manager once and registers a demo device.
 * Every case reuses these members. init makes the main window the only visible one and discards
 * recorded events. visible() reduces the three windows to a sorted name list, joined with '+' when
 * several are up, so each row can state which single window shows after each step.
 */
#include "TestMain.h"
#include "app/AppContext.h"
#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/WindowsManager.h"
#include "mixer/MixerWindow.h"
#include "sections/EqWindow.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QEvent>

namespace {

// Records, in order, the show and hide events of the three windows.
class WindowEvents : public QObject
{
public:
    // The name is used to label this window's events. The filter sees every event of the window
    // but records only Show and Hide.
    void watch(QWidget* window, const QString& name)
    {
        m_names[window] = name;
        window->installEventFilter(this);
    }
    // Returns and clears the log, so each comparison covers only the events since the previous
    // take.
    QStringList take()
    {
        const QStringList out = m_events;
        m_events.clear();
        return out;
    }

protected:
    // Returns false so the windows still handle their own show and hide events.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_events << QStringLiteral("show ") + m_names.value(watched);
        else if (event->type() == QEvent::Hide)
            m_events << QStringLiteral("hide ") + m_names.value(watched);
        return false;
    }

private:
    QHash<QObject*, QString> m_names;
    QStringList m_events;
};

} // namespace

// The window manager's moves between the main, mixer and EQ windows.
class TestWindowsManager : public QObject
{
    Q_OBJECT
private slots:
    // A group file written before the windows exist.
    void initTestCase()
    {
        // The file goes in the current directory. The writer lives in an inner scope so it is
        // destroyed before the shared manager uses the path. Setting the path alone loads nothing,
        // so groups is still empty until the main window is created below.
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("groups.config"));
        {
            GroupManager writer;
            writer.setGroupFilePath(path);
            QVERIFY(writer.createGroup(QStringLiteral("Balcony")));
            writer.saveGroupFile();
        }
        GroupManager* groups = AppContext::instance()->groupManager();
        groups->setGroupFilePath(path);
        QVERIFY(groups->groups().isEmpty());

        // Created once for the whole run and shared by all cases.
        m_manager = new WindowsManager;
        m_windows = {{"main", m_manager->globalWindow()},
                     {"mixer", m_manager->mixerWindow()},
                     {"eq", m_manager->eqWindow()}};
        for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
            m_events.watch(it.value(), it.key());

        // A demo device whose name and mac make up the mixer title checked in
        // showMixerWindowShowsTheUnit.
        DeviceInfo info;
        info.mac = QStringLiteral("DEMO-WM");
        info.name = QStringLiteral("DemoOne");
        info.isDemo = true;
        m_demo = DeviceManager::instance()->addDevice(info);
    }
    // Hides the other two windows and drops events so each case's event list starts empty.
    void init()
    {
        // Every case starts on the main window.
        m_manager->globalWindow()->show();
        m_manager->mixerWindow()->hide();
        m_manager->eqWindow()->hide();
        m_events.take();
    }

    // The manager's mixer window must be the MixerWindow singleton, all three windows parentless
    // and the main window maximized. Creating the main window must have loaded the single
    // "Balcony" group from the file.
    void construction()
    {
        QCOMPARE(visible(), QStringList{"main"});
        QCOMPARE(m_manager->mixerWindow(), MixerWindow::instance());
        for (QWidget* window : qAsConst(m_windows))
            QCOMPARE(window->parentWidget(), nullptr);
        QCOMPARE(m_manager->globalWindow()->windowTitle(), QStringLiteral("ZOR Controller"));
        QVERIFY(m_manager->globalWindow()->windowState() & Qt::WindowMaximized);
        // The main window read the group file.
        const QList<Group*> groups = AppContext::instance()->groupManager()->groups();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first()->data().name, QStringLiteral("Balcony"));
    }

    // Each move shows its target before it hides the window that was visible, so one
    // window is always up; exactly one is visible after every move.
    void moves_data()
    {
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("visibleAfter");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("to the mixer window and back")
            << QStringList{"showMixerWindow", "showGlobalWindow"} << QStringList{"mixer", "main"}
            << QStringList{"show mixer", "hide main", "show main", "hide mixer"};
        QTest::newRow("through the EQ window")
            << QStringList{"showMixerWindow", "showEqWindow", "closeEqWindow", "showGlobalWindow"}
            << QStringList{"mixer", "eq", "mixer", "main"}
            << QStringList{"show mixer", "hide main", "show eq",   "hide mixer",
                           "show mixer", "hide eq",   "show main", "hide mixer"};
        QTest::newRow("EQ window twice")
            << QStringList{"showMixerWindow", "showEqWindow", "closeEqWindow", "showEqWindow",
                           "closeEqWindow"}
            << QStringList{"mixer", "eq", "mixer", "eq", "mixer"}
            << QStringList{"show mixer", "hide main", "show eq",    "hide mixer", "show mixer",
                           "hide eq",    "show eq",   "hide mixer", "show mixer", "hide eq"};
        QTest::newRow("another unit from the main window")
            << QStringList{"showMixerWindow", "showGlobalWindow", "showMixerWindow"}
            << QStringList{"mixer", "main", "mixer"}
            << QStringList{"show mixer", "hide main", "show main", "hide mixer", "show mixer", "hide main"};
    }
    // Records visible() after every operation. showEqWindow is always passed nullptr.
    void moves()
    {
        QFETCH(QStringList, operations);
        QFETCH(QStringList, visibleAfter);
        QFETCH(QStringList, events);

        QStringList seen;
        for (const QString& operation : operations) {
            if (operation == "showMixerWindow")
                m_manager->showMixerWindow(m_demo);
            else if (operation == "showGlobalWindow")
                m_manager->showGlobalWindow();
            else if (operation == "showEqWindow")
                m_manager->showEqWindow(nullptr);
            else
                m_manager->closeEqWindow();
            seen << visible();
        }
        QCOMPARE(seen, visibleAfter);
        QCOMPARE(m_events.take(), events);
    }

    // Showing the mixer for a device sets the global currentDevice to it and titles the window
    // "name (mac)".
    void showMixerWindowShowsTheUnit()
    {
        m_manager->showMixerWindow(m_demo);
        QCOMPARE(currentDevice, m_demo);
        QCOMPARE(m_manager->mixerWindow()->windowTitle(), QStringLiteral("DemoOne (DEMO-WM)"));
    }

    // Leaving through the mixer window's close keeps the groups of the file.
    void closingMixerKeepsGroupFile()
    {
        // close() must return true, meaning the close was accepted. A fresh GroupManager then
        // reads the file at the shared manager's path and must still find exactly the "Balcony"
        // group.
        m_manager->showMixerWindow(m_demo);
        QVERIFY(m_manager->mixerWindow()->close());

        GroupManager reader;
        reader.setGroupFilePath(AppContext::instance()->groupManager()->groupFilePath());
        const QVector<Group*> loaded = reader.loadGroupFile();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first()->data().name, QStringLiteral("Balcony"));
    }

private:
    // For example, main and mixer both visible gives {"main+mixer"}, and none visible gives {""}.
    // Either case then mismatches the single-name expectations.
    QStringList visible() const
    {
        QStringList names;
        for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
            if (it.value()->isVisible())
                names << it.key();
        }
        names.sort();
        return names.size() == 1 ? names : QStringList{names.join(QLatin1Char('+'))};
    }

    WindowsManager* m_manager = nullptr;
    QMap<QString, QWidget*> m_windows;
    WindowEvents m_events;
    Device* m_demo = nullptr;
};

ZOR_TEST_MAIN(TestWindowsManager)
#include "tst_windowsmanager.moc"
