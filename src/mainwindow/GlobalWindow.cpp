#include "mainwindow/GlobalWindow.h"

#include "app/AppContext.h"
#include "groups/GroupManager.h"

GlobalWindow::GlobalWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("ZOR Controller"));
    // The groups must be in memory before anything saves the group file.
    AppContext::instance()->groupManager()->loadGroupFile();
    setWindowState(Qt::WindowMaximized);
}
