#pragma once

#include <QMainWindow>

// The main window. For now an empty, maximised window titled "ZOR Controller" that
// loads the group file, so that later saves of the group file keep the user's groups.
class GlobalWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GlobalWindow(QWidget* parent = nullptr);
};
