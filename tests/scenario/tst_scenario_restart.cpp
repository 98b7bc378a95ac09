#include "ScenarioFixture.h"
#include "TestMain.h"
#include "groups/model/Group.h"
#include "groups/widgets/BaseGroupWidget.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "units/DeviceManager.h"

#include <QLabel>
#include <QProcess>
#include <QSignalSpy>

// The runs bind the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::ScenarioFixture;

namespace {

// Set for the two runs this program starts of itself; names their shared group file.
const char* const kGroupFileVariable = "ZOR_SCENARIO_GROUP_FILE";

QString sharedGroupFile()
{
    return qEnvironmentVariable(kGroupFileVariable);
}

// Runs this test program again with the one test function, sharing the group file.
int runAgain(const QString& function, const QString& groupFile, QString* output)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kGroupFileVariable), groupFile);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    QSignalSpy finished(&run, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    run.start(QCoreApplication::applicationFilePath(), {function});
    if (!finished.wait(120000))
        run.kill();
    *output = QString::fromLocal8Bit(run.readAll());
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

} // namespace

// The program closed and started again finds its groups: a first run makes a carbon-copy
// group and closes the main window; a second run, a new process, shows the group with its
// members, which come online once they announce themselves.
class TestScenarioRestart : public QObject
{
    Q_OBJECT
private slots:
    void closeAndRestart()
    {
        if (!sharedGroupFile().isEmpty())
            QSKIP("a run started by closeAndRestart");
        const QString groupFile = QDir::current().absoluteFilePath(QStringLiteral("groups.config"));
        for (const char* function : {"firstRun", "secondRun"}) {
            QString output;
            const int result = runAgain(QString::fromLatin1(function), groupFile, &output);
            QVERIFY2(result == 0, qPrintable(output));
        }
    }

    // Started by closeAndRestart.
    void firstRun()
    {
        if (sharedGroupFile().isEmpty())
            QSKIP("runs in a process of its own, started by closeAndRestart");
        ScenarioFixture scenario(sharedGroupFile());
        QVERIFY(scenario.startWithCarbonCopyGroup());
        QFile::remove(sharedGroupFile());
        QVERIFY(ScenarioFixture::mainWindow()->close());
        QVERIFY(QFileInfo(sharedGroupFile()).size() > 0);
    }

    // Started by closeAndRestart after firstRun.
    void secondRun()
    {
        if (sharedGroupFile().isEmpty())
            QSKIP("runs in a process of its own, started by closeAndRestart");
        ScenarioFixture scenario(sharedGroupFile());
        // A member first known from the group file is reached at the units' usual port,
        // which the simulated units cannot have: make them known with their own ports.
        for (int i = 0; i < 2; ++i) {
            DeviceInfo info;
            info.mac = ScenarioFixture::mac(i);
            info.name = ScenarioFixture::unitName(i);
            info.ip = zortest::SimulatedUnit::address();
            info.port = scenario.unit(i).port();
            DeviceManager::instance()->addDevice(info);
        }
        QVERIFY(scenario.start());
        const QStringList members{ScenarioFixture::mac(0), ScenarioFixture::mac(1)};
        QCOMPARE(ScenarioFixture::panelNames(), QStringList({ScenarioFixture::kGroupName, "All Units"}));
        BaseGroupWidget* rack = ScenarioFixture::panel(ScenarioFixture::kGroupName);
        QVERIFY(rack->group()->data().enabled);
        QVERIFY(rack->group()->data().carbonCopy);
        QCOMPARE(ScenarioFixture::tileMacs(ScenarioFixture::kGroupName), members);

        QVERIFY(scenario.discoverUnits());
        for (const QString& mac : members) {
            DeviceWidget* tile = ScenarioFixture::tile(ScenarioFixture::kGroupName, mac);
            QVERIFY(tile);
            QTRY_COMPARE(tile->findChild<QLabel*>(QStringLiteral("stateLabel"))->text(),
                         QStringLiteral("<font color='cyan'>ONLINE</font>"));
        }
    }
};

ZOR_TEST_MAIN(TestScenarioRestart)
#include "tst_scenario_restart.moc"
