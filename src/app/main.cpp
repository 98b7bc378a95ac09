/*
 * Runs the start-up steps in the order Startup.h requires, then hands control to the Qt event
 * loop, whose return value becomes the exit code.
 */
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    prepareApplication();
    QApplication app(argc, argv);
    setUpApplication(app);
    beginStart();
    return app.exec();
}
