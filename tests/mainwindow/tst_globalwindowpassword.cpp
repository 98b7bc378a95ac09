/*
 * Checks the main window's software-password action against the password stored before and after
 * the window is built. Each row stores a password, builds a fresh GlobalWindow, and may store a
 * second password afterwards. It then triggers the action twice and expects the same text, data
 * tag and single visible dialog both times. Dialogs are found by object name among the visible
 * top-level widgets, and they are closed after each trigger and again after each test function.
 */
#include "TestMain.h"
#include "app/AppContext.h"
#include "groups/model/GroupManager.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/SoftwarePassword.h"
#include "store/ImageResources.h"

#include <QAction>
#include <QDialog>
#include <memory>

namespace {

// The visible top-level dialogs by object name.
QStringList openDialogs()
{
    // Dialogs with no object name still count, as empty strings, so an unexpected dialog makes the
    // comparison fail.
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(widget) && widget->isVisible())
            names << widget->objectName();
    }
    return names;
}

// Rejects every visible dialog, then delivers pending deferred deletions so that a dialog released
// with deleteLater is destroyed here rather than carried into the next row.
void closeOpenDialogs()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The software-password action is fixed when the main window is built: set or removed
// later in the run, the password changes neither its text nor the dialog it opens.
class TestGlobalWindowPassword : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initImageResources();
        // Closing the last dialog must not quit the application between checks.
        QApplication::setQuitOnLastWindowClosed(false);
        // The group file lives in the working directory and must be set before any window is
        // built.
        AppContext::instance()->groupManager()->setGroupFilePath(
            QDir::current().absoluteFilePath(QStringLiteral("groups.config")));
    }
    void cleanup() { closeOpenDialogs(); }

    void passwordAction_data()
    {
        QTest::addColumn<QString>("atBuild"); // the stored password when the window is built
        QTest::addColumn<QString>("later");   // stored after the window was built; "-" nothing
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("no password") << ""
                                     << "-"
                                     << "Set Software Password"
                                     << "setPassword"
                                     << "SetSoftwarePasswordActionDialog";
        QTest::newRow("password set") << "secret"
                                      << "-"
                                      << "Change Software Password"
                                      << "changePassword"
                                      << "EnterOldSoftwarePasswordDialog";
        // The last two rows differ from the first two only in the later value, and they expect
        // exactly what the build-time password gave.
        QTest::newRow("first password set during the run") << ""
                                                           << "secret"
                                                           << "Set Software Password"
                                                           << "setPassword"
                                                           << "SetSoftwarePasswordActionDialog";
        QTest::newRow("password removed during the run") << "secret"
                                                         << ""
                                                         << "Change Software Password"
                                                         << "changePassword"
                                                         << "EnterOldSoftwarePasswordDialog";
    }
    void passwordAction()
    {
        QFETCH(QString, atBuild);
        QFETCH(QString, later);
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(QString, dialog);

        storeSoftwarePassword(atBuild);
        // The window is built only after atBuild is stored, and the unique_ptr destroys it at the
        // end of the row.
        auto window = std::make_unique<GlobalWindow>();
        auto* action = window->findChild<QAction*>(QStringLiteral("setSoftwarePasswordAction"));
        QVERIFY(action);
        // "-" leaves the store untouched, while an empty string is stored as a value.
        if (later != QLatin1String("-"))
            storeSoftwarePassword(later);

        // Twice: the second trigger opens the same step again.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(action->text(), text);
            QCOMPARE(action->data().toString(), tag);
            action->trigger();
            // Exactly one dialog, with the expected name, may be visible after the trigger.
            QCOMPARE(openDialogs(), QStringList(dialog));
            closeOpenDialogs();
            QCOMPARE(openDialogs(), QStringList());
        }
    }
};

ZOR_TEST_MAIN(TestGlobalWindowPassword)
#include "tst_globalwindowpassword.moc"
