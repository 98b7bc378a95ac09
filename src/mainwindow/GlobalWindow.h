#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

#include <memory>

class AllUnitsGroupWidget;
class AllUnitsUpgrader;
class Device;
class Group;
class GroupWidget;
class QVBoxLayout;

namespace Ui {
class GlobalWindow;
}

// The main window: one panel per group in a scroll list, the user's groups newest
// first and "All Units" last, with the Tools and Help menus. It passes the unit list's
// signals on to every panel, which pass them on to their tiles. Built once, without
// parent, by the window manager; it loads the group file and shows itself maximised.
class GlobalWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GlobalWindow(QWidget* parent = nullptr);
    ~GlobalWindow() override;

protected:
    // Rebuilds the "All Units" tiles once the window is visible.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Writes the group file.
    void closeEvent(QCloseEvent* event) override;
    // The top frame takes its height after the window's resize, once its layout has run:
    // the group list follows it then.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onWindowShown();

private:
    void setupLayout();
    void setupConnections();
    void setupPasswordAction();
    void loadGroupFile();

    // A collapsed panel for the group at the top of the list; writes the group file.
    void newGroupWidget(Group* group);
    // Takes the panel and its group away; writes the group file.
    void removeGroupWidget(GroupWidget* widget);
    void fitScrollArea();
    // Gives the new units their "All Units" tiles once the current burst of events is
    // handled; the tiles already there stay.
    void scheduleAllUnitsTiles();

    void onNewGroup();
    void onDeleteGroup(GroupWidget* widget);
    void onDemoModeToggled(bool on);
    void onPasswordAction(const QString& tag);
    void showAbout();
    void onUpdateAllUnitsFirmware();

    void onDeviceAdded(Device* device);
    void onDeviceStatusChanged(Device* device);
    void onDeviceGainLevelsChanged(Device* device);

    std::unique_ptr<Ui::GlobalWindow> m_ui;
    QVBoxLayout* m_groupListLayout = nullptr;
    // Creation order; the layout shows them newest first.
    QList<GroupWidget*> m_groupWidgets;
    AllUnitsGroupWidget* m_allUnitsGroupWidget = nullptr;
    bool m_allUnitsTilesPending = false;
    // Made on the first use of "Firmware Update All Units".
    std::unique_ptr<AllUnitsUpgrader> m_allUnitsUpgrader;
};
