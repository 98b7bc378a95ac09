#pragma once

// The application set-up the benchmark programs share.

#include "TestMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <functional>

namespace zorbench {

enum class Messages
{
    Shown,
    Quiet, // Qt's messages dropped: they would measure the terminal, not the code
};

inline void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// The queued replots and the repaints they ask for.
inline void drawPending()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline int runSpecifiedBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The main of a widget benchmark: a QApplication on the offscreen platform unless
// QT_QPA_PLATFORM names one, then `setUp` (if any), then the registered benchmarks.
inline int runWidgetBenchmarks(int argc, char** argv, Messages messages,
                               const std::function<void()>& setUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (messages == Messages::Quiet)
        qInstallMessageHandler(dropMessage);
    QApplication app(argc, argv);
    if (setUp)
        setUp();
    return runSpecifiedBenchmarks(argc, argv);
}

// The main of a benchmark that drives units and files: a QApplication inside a throw-away
// test world, with the debug lines off.
inline int runBenchmarksInTestEnvironment(int argc, char** argv)
{
    zortest::TestEnvironment environment;
    QApplication app(argc, argv);
    environment.setUp();
    // The per-packet debug lines would measure the terminal, not the loop.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    return runSpecifiedBenchmarks(argc, argv);
}

} // namespace zorbench
