/*
 * Builds the main window: the all-units panel and one panel per user group in a scrolled list,
 * with menus for groups, demo mode, password, about and firmware. Device manager signals fan out
 * to the panels, and new units reach the all-units panel in batches queued on the event loop. Each
 * change to the group list writes the group file through the group manager, and so does closing
 * the window. The constructor sets up the layout, then the connections, and loads the group file
 * last.
 */
#include "mainwindow/GlobalWindow.h"

#include "firmware/AllUnitsUpgrader.h"
#include "firmware/FirmwareFile.h"
#include "firmware/UnitFirmwareUpdate.h"
#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "groups/widgets/AllUnitsGroupWidget.h"
#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/DeleteGroupDialog.h"
#include "groups/widgets/DeleteGroupMemberDialog.h"
#include "groups/widgets/DropdownArea.h"
#include "groups/widgets/GroupNewDialog.h"
#include "groups/widgets/GroupWidget.h"
#include "mainwindow/EnterOldSoftwarePasswordDialog.h"
#include "mainwindow/Logging.h"
#include "mainwindow/MainWindowContext.h"
#include "mainwindow/SetSoftwarePasswordActionDialog.h"
#include "mainwindow/SoftwarePassword.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "mainwindow/widgets/IWindowsManager.h"
#include "mixer/MixerWindow.h"
#include "store/AppUtils.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_GlobalWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Stored in the password action's data and captured by its slot, to choose which dialog opens.
const char kChangePasswordTag[] = "changePassword";
const char kSetPasswordTag[] = "setPassword";

// Space kept above and below the group list inside the top frame.
constexpr int kScrollAreaTop = 10;
// Taken off the top frame's height. With the list moved down by 10, this leaves 10 below it as
// well.
constexpr int kScrollAreaMargin = 20;
// Time for new tiles in one turn of the event loop, as long as a round of the links.
constexpr int kNewTilesMs = 8;

GroupManager* groupManager()
{
    return MainWindowContext::groupManager();
}

} // namespace

GlobalWindow::GlobalWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::GlobalWindow>())
{
    // A tile's mixer button offers a newer firmware first; unless an update starts, it
    // opens that unit in the mixer window.
    DeviceWidget::setMixerOpener([](Device* device) {
        // Demo units are never offered a firmware update; when the offer starts an update, the
        // mixer window is not opened.
        if (!device->info().isDemo && isFirmwareUpdateAvailable(device) && onUpgradeFirmwareAction(device))
            return;
        IWindowsManager* windowsManager = MainWindowContext::windowsManager();
        if (!windowsManager) {
            qCDebug(lcUi) << "GlobalWindow: no window manager to open the mixer window";
            return;
        }
        windowsManager->showMixerWindow(device);
    });

    // setupLayout runs first because it calls setupUi, which creates the widgets that the later
    // steps connect to.
    setupLayout();
    setupConnections();
    setupPasswordAction();
    loadGroupFile();
    // The all-units panel starts open, while group panels start collapsed.
    m_allUnitsGroupWidget->expand();
}

GlobalWindow::~GlobalWindow() = default;

void GlobalWindow::setupLayout()
{
    m_ui->setupUi(this);

    m_allUnitsGroupWidget = new AllUnitsGroupWidget(this);
    m_groupListLayout = new QVBoxLayout;
    // Top alignment keeps a few panels together at the top instead of spreading them over the
    // height.
    m_groupListLayout->setAlignment(Qt::AlignTop);
    m_groupListLayout->setContentsMargins(0, 0, 0, 0);
    m_groupListLayout->addWidget(m_allUnitsGroupWidget);

    m_ui->scrollAreaWidgetContents->setStyleSheet(QStringLiteral("background:transparent;"));
    m_ui->scrollAreaWidgetContents->setLayout(m_groupListLayout);
    m_ui->scrollArea->setStyleSheet(QStringLiteral("background:transparent;"));
    m_ui->scrollArea->move(0, kScrollAreaTop);
    fitScrollArea();
    // Catches size changes of the top frame itself, which fitScrollArea must follow even when the
    // window size stays the same.
    m_ui->topFrame->installEventFilter(this);

    m_ui->debugLoggerButton->hide();

    // Without a primary screen, the geometry is left to the form.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QRect(QPoint(0, 0), screen->availableGeometry().size()));
    showMaximized();
}

void GlobalWindow::setupConnections()
{
    connect(m_ui->newGroupButton, &QPushButton::clicked, this, [this] { onNewGroup(); });
    connect(m_ui->newGroupAction, &QAction::triggered, this, [this] { onNewGroup(); });
    connect(m_ui->demoModeAction, &QAction::toggled, this, &GlobalWindow::onDemoModeToggled);
    connect(m_ui->actionAbout, &QAction::triggered, this, [this] { showAbout(); });
    connect(m_ui->updateAllUnitsFirmwareAction, &QAction::triggered, this,
            [this] { onUpdateAllUnitsFirmware(); });

    DeviceManager* deviceManager = DeviceManager::instance();
    connect(deviceManager, &DeviceManager::deviceAdded, this, &GlobalWindow::onDeviceAdded);
    connect(deviceManager, &DeviceManager::deviceStatusChanged, this, &GlobalWindow::onDeviceStatusChanged);
    connect(deviceManager, &DeviceManager::deviceGainLevelsChanged, this,
            &GlobalWindow::onDeviceGainLevelsChanged);
}

void GlobalWindow::setupPasswordAction()
{
    // Fixed for this run: a password set or removed later changes the action at the next start.
    QAction* action = m_ui->setSoftwarePasswordAction;
    QString tag;
    if (isSoftwarePasswordSet()) {
        action->setText(tr("Change Software Password"));
        tag = QLatin1String(kChangePasswordTag);
    } else {
        action->setText(tr("Set Software Password"));
        tag = QLatin1String(kSetPasswordTag);
    }
    action->setData(tag);
    connect(action, &QAction::triggered, this, [this, tag] { onPasswordAction(tag); });
}

void GlobalWindow::loadGroupFile()
{
    // Each loaded group gets a panel. Because newGroupWidget saves, the file is written once per
    // group while loading.
    const QVector<Group*> groups = groupManager()->loadGroupFile();
    for (Group* group : groups) {
        const GroupData& data = group->data();
        qCDebug(lcUi).noquote() << "GlobalWindow::loadGroupFile() " + data.name << "deviceInfos"
                                << data.deviceInfos.size() << "m_activeSubjectLinkMap"
                                << data.m_activeSubjectLinkMap.size() << "m_exceptionSubjectLinkMap"
                                << data.m_exceptionSubjectLinkMap.size();
        newGroupWidget(group);
    }
}

void GlobalWindow::newGroupWidget(Group* group)
{
    qCDebug(lcUi) << "GlobalWindow::newGroupWidget()" << static_cast<const void*>(group);
    auto* widget = new GroupWidget(group, groupManager(), this);
    // Index 0 puts the panel at the top, above the all-units panel, so loading A, B, C lists C, B,
    // A.
    m_groupListLayout->insertWidget(0, widget);
    // The lambda carries the widget pointer into the delete questions; the connection goes when
    // the widget is deleted.
    connect(widget, &GroupWidget::deleteGroup, this, [this, widget] { onDeleteGroup(widget); });
    m_groupWidgets.append(widget);
    groupManager()->saveGroupFile();
    widget->collapse();
}

void GlobalWindow::removeGroupWidget(GroupWidget* widget)
{
    // Taken from the list and the layout first, so later device updates no longer reach it.
    m_groupWidgets.removeOne(widget);
    m_groupListLayout->removeWidget(widget);
    // The group is read from the widget and handed to the manager before the widget is queued for
    // deletion.
    groupManager()->deleteGroup(widget->group());
    // The delete button's click is still on the stack inside the panel.
    widget->hide();
    widget->deleteLater();
    groupManager()->saveGroupFile();
}

void GlobalWindow::onNewGroup()
{
    GroupNewDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A null group means the name is already in use; no panel is made.
    Group* group = groupManager()->createGroup(dialog.groupName());
    if (!group) {
        QMessageBox::about(MixerWindow::instance(), tr("Warning"),
                           tr("This name is already in use. Please choose another group name!"));
        return;
    }
    newGroupWidget(group);
}

void GlobalWindow::onDeleteGroup(GroupWidget* widget)
{
    {
        // The block ends this dialog before the member question is shown.
        DeleteGroupDialog dialog;
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    const Group* group = widget->group();
    // The second question is asked only for a group with units; an empty or missing group goes
    // straight to removal.
    if (group && !group->devices().isEmpty()) {
        DeleteGroupMemberDialog dialog;
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    removeGroupWidget(widget);
}

void GlobalWindow::onDemoModeToggled(bool on)
{
    if (on) {
        m_ui->demoModeAction->setText(tr("Leave Demo Mode"));
        m_allUnitsGroupWidget->showDemoUnits();
    } else {
        m_ui->demoModeAction->setText(tr("Enter Demo Mode"));
        m_allUnitsGroupWidget->hideDemoUnits();
    }
}

void GlobalWindow::onPasswordAction(const QString& tag)
{
    // The dialogs free themselves once closed.
    QDialog* dialog = nullptr;
    // Any tag other than the change tag opens the set dialog.
    if (tag == QLatin1String(kChangePasswordTag))
        dialog = new EnterOldSoftwarePasswordDialog;
    else
        dialog = new SetSoftwarePasswordActionDialog;
    dialog->show();
}

void GlobalWindow::showAbout()
{
    showInfoMessage(tr("Application Version"), tr("Version: ") + QCoreApplication::applicationVersion());
}

// Group panels update the device at once, while the all-units panel learns of it only through the
// queued header refresh and tiles.
void GlobalWindow::onDeviceAdded(Device* device)
{
    const DeviceInfo& info = device->info();
    qCDebug(lcUi) << "GlobalWindow::onDeviceAdded()" << info.mac << info.name << info.ip;
    // Units come in bursts (discovery, the group file): the header counts them once the
    // burst is handled, and the new units get their tiles then, a turn's time of tiles
    // at a time.
    m_allUnitsGroupWidget->stateWidget()->scheduleRefresh();
    scheduleAllUnitsTiles();
    for (GroupWidget* widget : qAsConst(m_groupWidgets))
        widget->updateDevice(device);
}

void GlobalWindow::scheduleAllUnitsTiles()
{
    // The flag joins a burst of added units into one queued pass.
    if (m_allUnitsTilesPending)
        return;
    m_allUnitsTilesPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the work, so that when addNewTiles returns false the pass can queue
            // itself again for the tiles still left.
            m_allUnitsTilesPending = false;
            m_allUnitsGroupWidget->stateWidget()->refresh();
            // What a whole installation needs comes over several turns, the window
            // turning in between.
            if (!m_allUnitsGroupWidget->dropdownArea()->addNewTiles(
                    QDeadlineTimer(kNewTilesMs, Qt::PreciseTimer)))
                scheduleAllUnitsTiles();
        },
        Qt::QueuedConnection);
}

void GlobalWindow::onDeviceStatusChanged(Device* device)
{
    // Status changes reach every panel at once, unlike added units.
    m_allUnitsGroupWidget->updateDevice(device);
    for (GroupWidget* widget : qAsConst(m_groupWidgets))
        widget->updateDevice(device);
}

void GlobalWindow::onDeviceGainLevelsChanged(Device* device)
{
    m_allUnitsGroupWidget->updateDeviceLevels(device);
    for (GroupWidget* widget : qAsConst(m_groupWidgets))
        widget->updateDeviceLevels(device);
}

void GlobalWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Queued so the all-units refresh runs after the show event has been handled; this happens on
    // every show, not only the first.
    QMetaObject::invokeMethod(this, &GlobalWindow::onWindowShown, Qt::QueuedConnection);
}

void GlobalWindow::onWindowShown()
{
    m_allUnitsGroupWidget->refresh();
}

void GlobalWindow::fitScrollArea()
{
    // Example: a top frame 600 high gives a list 580 high.
    m_ui->scrollArea->setFixedHeight(m_ui->topFrame->height() - kScrollAreaMargin);
}

void GlobalWindow::resizeEvent(QResizeEvent* event)
{
    // Fitted from the frame's height at this moment; the event filter fits the list again when the
    // frame itself resizes.
    fitScrollArea();
    qCDebug(lcUi) << "GlobalWindow::resizeEvent()"
                  << "height()" << height() << "topFrame->height()" << m_ui->topFrame->height()
                  << "topFrame->contentsRect().height()" << m_ui->topFrame->contentsRect().height()
                  << "scrollArea->height()" << m_ui->scrollArea->height()
                  << "scrollArea->contentsRect().height()" << m_ui->scrollArea->contentsRect().height();
    QMainWindow::resizeEvent(event);
}

bool GlobalWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->topFrame && event->type() == QEvent::Resize)
        fitScrollArea();
    return QMainWindow::eventFilter(watched, event);
}

void GlobalWindow::closeEvent(QCloseEvent* event)
{
    // The group file is written on every close of the window.
    groupManager()->saveGroupFile();
    QMainWindow::closeEvent(event);
}

void GlobalWindow::onUpdateAllUnitsFirmware()
{
    // Made on first use and kept, so later clicks reuse the same upgrader.
    if (!m_allUnitsUpgrader)
        m_allUnitsUpgrader = std::make_unique<AllUnitsUpgrader>();
    m_allUnitsUpgrader->startUpgrade();
}
