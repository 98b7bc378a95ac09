#pragma once

#include <sys/resource.h>

class QApplication;

// The steps of main(), in order:
//   prepareApplication();
//   QApplication app(argc, argv);
//   setUpApplication(app);
//   beginStart();
//   return app.exec();

// Raises the process's soft limit of open files to the wanted number where the hard
// limit allows (never lowers it); returns the limit now in force, 0 if unknown. Logs a
// line when the limit stays below the wanted number.
rlim_t raiseOpenFileLimit(rlim_t wanted);

// Before the application object exists: the open-file limit a full unit list needs,
// pictures and high-DPI scaling.
void prepareApplication();

// Application font (pixel size 12), version "1.4", one line per wheel step, the log
// message pattern (setUpLogging) and the window icon.
void setUpApplication(QApplication& app);

// Log lines as "[type] (file:line) - message", where the file is named without its
// folders: the paths of the build machine stay out of the log. Installs a message handler
// that passes each message on to the handler installed before it.
void setUpLogging();

// Starts the application at once when no software password is set. Otherwise shows
// the password prompt (without a local event loop): a correct entry starts the
// application; a wrong one shows "Incorrect password!" and, like Cancel, starts
// nothing and ends the application. The prompt is freed when it closes.
void beginStart();
