#include "mixer/MixerWindow.h"

#include "app/AppContext.h"
#include "groups/GroupManager.h"
#include "mainwindow/IWindowsManager.h"
#include "mixer/MixerGlobals.h"
#include "protocol/ICmdSender.h"
#include "store/IUiDataController.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QCloseEvent>
#include <QDebug>
#include <QPushButton>

MixerWindow* MixerWindow::instance()
{
    static MixerWindow* window = new MixerWindow;
    return window;
}

MixerWindow::MixerWindow()
    : QMainWindow(nullptr)
    , m_ui(std::make_unique<Ui_MixerWindow>())
{
    m_ui->setupUi(this);

    connect(m_ui->globalButton, &QPushButton::clicked, this, [] {
        IWindowsManager* windowsManager = AppContext::instance()->windowsManager();
        if (!windowsManager) {
            qDebug() << "MixerWindow::globalButton clicked: no window manager";
            return;
        }
        windowsManager->showGlobalWindow();
    });
}

MixerWindow::~MixerWindow() = default;

void MixerWindow::showDevice(Device* device)
{
    if (!device) {
        qDebug() << "MixerWindow::showDevice(): no unit";
        return;
    }
    IUiDataController* uiDataController = AppContext::instance()->uiDataController();
    setCurrentDevice(device, uiDataController);
    setWindowTitle(device->info().name);
    uiDataController->syncFromDevice();
    if (device->info().isDemo)
        return;
    ICmdSender* sender = device->cmdSender();
    sender->sendSynDeviceInit();
    sender->sendGetAllPresetNameCommand();
}

void MixerWindow::closeEvent(QCloseEvent* event)
{
    AppContext::instance()->groupManager()->saveGroupFile();
    QMainWindow::closeEvent(event);
}
