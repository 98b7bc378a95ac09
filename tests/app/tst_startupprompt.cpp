/*
 * Tests the start guarded by a stored software password: the prompt's form, each way of failing or
 * abandoning it, and that discovery never starts. initTestCase stores the password once. Each test
 * calls beginStart and finds the visible prompt. promptForm deletes it. failure drives it while
 * runApplication runs the event loop until the application quits. No test gives the right
 * password, so the windows manager stays null throughout.
 */
#include "AppDriver.h"
#include "ModalDialogDriver.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "app/EnterAppPasswordDialog.h"
#include "app/Startup.h"
#include "mainwindow/SoftwarePassword.h"
#include "units/DeviceManager.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>

// Announcements go to the discovery port, to prove that nothing listens there.
ZOR_TEST_USES_DISCOVERY_PORT

namespace {

const QString kPassword = QStringLiteral("Secret 1");

EnterAppPasswordDialog* findPrompt()
{
    // Keeps the last visible prompt among the top-level widgets, or null; hidden prompts are
    // skipped.
    EnterAppPasswordDialog* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* prompt = dynamic_cast<EnterAppPasswordDialog*>(widget)) {
            if (prompt->isVisible())
                found = prompt;
        }
    }
    return found;
}

int visibleWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() ? 1 : 0;
    return count;
}

} // namespace

// A set software password guards the start: every way of not giving it starts nothing
// and ends the application. (Nothing is ever started in this process.)
class TestStartupPrompt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every later beginStart finds a password set and shows the prompt.
        storeSoftwarePassword(kPassword);
        QVERIFY(isSoftwarePasswordSet());
    }

    void promptForm()
    {
        beginStart();
        QPointer<EnterAppPasswordDialog> prompt = findPrompt();
        QVERIFY(prompt);
        QCOMPARE(prompt->windowTitle(), QStringLiteral("Enter Password"));
        QCOMPARE(prompt->parentWidget(), nullptr);
        QCOMPARE(prompt->windowModality(), Qt::ApplicationModal);
        QVERIFY(zortest::hasCloseButtonOnly(*prompt));

        QLineEdit* edit = prompt->passwordLineEdit();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // Twenty letters typed, fifteen kept: the entry takes at most 15 characters.
        QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(edit->text(), QStringLiteral("abcdefghijklmno"));
        // Password echo means the displayed text shows none of the typed letters.
        QVERIFY(!edit->displayText().contains(QLatin1Char('a')));

        // Nothing starts while the prompt waits.
        QCOMPARE(AppContext::instance()->windowsManager(), nullptr);
        QCOMPARE(visibleWindows(), 1);
        // Deleted so the next beginStart shows a fresh prompt and findPrompt cannot return this
        // one.
        delete prompt;
    }

    void failure_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("boxes");

        // The typed text must match exactly: another letter case, a trailing blank or an empty
        // entry each give one incorrect-password box, while Cancel, the close button and Escape
        // give none.
        const QStringList incorrect{QStringLiteral("Software Password | Incorrect password!")};
        QTest::newRow("wrong password") << "Secret 2"
                                        << "Ok" << incorrect;
        QTest::newRow("other letter case") << "secret 1"
                                           << "Ok" << incorrect;
        QTest::newRow("trailing blank") << "Secret 1 "
                                        << "Ok" << incorrect;
        QTest::newRow("empty entry") << ""
                                     << "Ok" << incorrect;
        QTest::newRow("Cancel") << "Secret 1"
                                << "Cancel" << QStringList();
        QTest::newRow("close button") << "Secret 1"
                                      << "Close" << QStringList();
        QTest::newRow("Escape") << "Secret 1"
                                << "Escape" << QStringList();
    }
    void failure()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(QStringList, boxes);

        // Recording starts before the start, so the typed text can be searched for afterwards.
        zortest::MessageLog log;
        beginStart();
        QPointer<EnterAppPasswordDialog> prompt = findPrompt();
        QVERIFY(prompt);
        QTest::keyClicks(prompt->passwordLineEdit(), typed);

        zortest::MessageBoxCloser closer;
        QSignalSpy aboutToQuit(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
        const auto close = zortest::closingAction(action);
        // With the prompt as the timer's context, the action is dropped if the prompt is already
        // gone; it runs once the event loop below starts.
        QTimer::singleShot(0, prompt, [prompt, close] { close(*prompt); });
        // Returns only when the application quits, which must happen with exit code 0.
        QCOMPARE(zortest::runApplication(), 0);

        QCOMPARE(aboutToQuit.count(), 1);
        QCOMPARE(closer.boxes(), boxes);
        // No message box shown may have had a parent window.
        QVERIFY(!closer.anyWithParent());
        QVERIFY(!prompt);
        QCOMPARE(visibleWindows(), 0);
        QCOMPARE(AppContext::instance()->windowsManager(), nullptr);
        // The empty row is skipped, as any log contains an empty string; trimming makes the
        // trailing-blank row search for the password without its blank.
        if (!typed.isEmpty())
            QVERIFY(!log.contains(typed.trimmed()));
    }

    // No failure bound the discovery port: an announcement finds nobody.
    void discoveryNeverStarted()
    {
        zortest::SimulatedUnit unit;
        QVERIFY(unit.listen());
        // One second of announcing must find nothing, and the device manager must stay empty.
        QVERIFY(!zortest::announceUntilFound(unit, QStringLiteral("02:00:00:00:00:51"), 1000));
        QVERIFY(DeviceManager::instance()->devices().isEmpty());
    }
};

ZOR_TEST_MAIN(TestStartupPrompt)
#include "tst_startupprompt.moc"
