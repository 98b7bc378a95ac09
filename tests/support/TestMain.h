#pragma once

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Put this in a test that binds the discovery port (UDP 52350); the build
// then keeps such tests from running at the same time.
#define ZOR_TEST_USES_DISCOVERY_PORT

namespace zortest {

// Puts the process into a throw-away world: offscreen platform, Qt's test
// paths, settings and working folder under a temporary folder that is
// removed at exit. Never touches the user's own settings or files.
class TestEnvironment
{
public:
    TestEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
    }

    // Called once the application object exists.
    void setUp()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        const QString settingsPath = m_dir.path() + QStringLiteral("/settings");
        QDir().mkpath(settingsPath);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, settingsPath);
            QSettings::setPath(format, QSettings::SystemScope, settingsPath + QStringLiteral("/system"));
        }
        const QString work = m_dir.path() + QStringLiteral("/work");
        QDir().mkpath(work);
        QDir::setCurrent(work);
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace zortest

// Like QTEST_MAIN, inside a TestEnvironment.
#define ZOR_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        zortest::TestEnvironment environment;                                                                \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        environment.setUp();                                                                                 \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
