#include "AppDriver.h"
#include "ModalDialogDriver.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "app/EnterAppPasswordDialog.h"
#include "app/Startup.h"
#include "groups/model/GroupManager.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/SoftwarePassword.h"
#include "mainwindow/WindowsManager.h"
#include "units/DeviceManager.h"

#include <QLineEdit>
#include <QPointer>

// The started application binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

namespace {

const QString kPassword = QStringLiteral("Blue & Green 9");

EnterAppPasswordDialog* findPrompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* prompt = dynamic_cast<EnterAppPasswordDialog*>(widget); prompt && prompt->isVisible())
            return prompt;
    }
    return nullptr;
}

} // namespace

// The right software password starts the application, which then keeps running.
class TestStartupWithPassword : public QObject
{
    Q_OBJECT
private slots:
    void rightPasswordStarts()
    {
        AppContext::instance()->groupManager()->setGroupFilePath(
            QDir::current().absoluteFilePath(QStringLiteral("groups.config")));
        storeSoftwarePassword(kPassword);
        zortest::MessageLog log;

        beginStart();
        QPointer<EnterAppPasswordDialog> prompt = findPrompt();
        QVERIFY(prompt);
        QCOMPARE(AppContext::instance()->windowsManager(), nullptr);
        QTest::keyClicks(prompt->passwordLineEdit(), kPassword);

        zortest::MessageBoxCloser closer;
        QTimer::singleShot(0, prompt,
                           [prompt] { zortest::clickStandardButton(*prompt, QDialogButtonBox::Ok); });
        // Once the main window is up, the application must still be running a while
        // later: closing the prompt, the only window until then, does not end it.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&poll] {
            auto* manager = dynamic_cast<WindowsManager*>(AppContext::instance()->windowsManager());
            if (manager && manager->globalWindow()->isVisible()) {
                poll.stop();
                QTimer::singleShot(500, [] { QCoreApplication::exit(42); });
            }
        });
        poll.start(20);
        QCOMPARE(zortest::runApplication(), 42);

        QVERIFY(closer.boxes().isEmpty());
        QVERIFY(!prompt);
        auto* manager = dynamic_cast<WindowsManager*>(AppContext::instance()->windowsManager());
        QVERIFY(manager);
        QVERIFY(manager->globalWindow()->isVisible());
        QCOMPARE(manager->globalWindow()->windowTitle(), QStringLiteral("ZOR Controller"));
        QVERIFY(!log.contains(kPassword));

        // Discovery runs: an announced unit is added and connected.
        zortest::SimulatedUnit unit;
        QVERIFY(unit.listen());
        const QString mac = QStringLiteral("02:00:00:00:00:61");
        QVERIFY(zortest::announceUntilFound(unit, mac));
        QVERIFY(unit.waitForConnected());
    }
};

ZOR_TEST_MAIN(TestStartupWithPassword)
#include "tst_startupwithpassword.moc"
