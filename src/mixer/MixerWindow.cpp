#include "mixer/MixerWindow.h"

#include "groups/model/GroupManager.h"
#include "mainwindow/widgets/IWindowsManager.h"
#include "mixer/Logging.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"
#include "protocol/ICmdSender.h"
#include "sections/EqUiController.h"
#include "store/IUiDataController.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QCloseEvent>
#include <QDebug>
#include <QPushButton>

namespace {

IUiDataController* g_uiDataController = nullptr;
GroupManager* g_groupManager = nullptr;
IWindowsManager* g_windowsManager = nullptr;
MixerWindow* g_window = nullptr;

} // namespace

void MixerWindow::setDataPath(IUiDataController* uiDataController, GroupManager* groupManager)
{
    g_uiDataController = uiDataController;
    g_groupManager = groupManager;
    if (g_window && uiDataController)
        uiDataController->setMixerDataController(g_window->mixerDataController());
}

void MixerWindow::setWindowsManager(IWindowsManager* windowsManager)
{
    g_windowsManager = windowsManager;
}

MixerWindow* MixerWindow::instance()
{
    static MixerWindow* window = new MixerWindow;
    return window;
}

MixerWindow::MixerWindow()
    : QMainWindow(nullptr)
    , m_ui(std::make_unique<Ui_MixerWindow>())
    , m_mixerData(new MixerData)
    , m_mixerDataController(new MixerDataController(m_mixerData.get()))
{
    m_ui->setupUi(this);
    g_window = this;
    if (g_uiDataController)
        g_uiDataController->setMixerDataController(m_mixerDataController.get());
    linkController = m_mixerDataController.get();
    outputMuteController = m_mixerDataController.get();
    createControllers();

    connect(m_ui->globalButton, &QPushButton::clicked, this, [] {
        IWindowsManager* windowsManager = g_windowsManager;
        if (!windowsManager) {
            qCDebug(lcMixer) << "MixerWindow::globalButton clicked: no window manager";
            return;
        }
        windowsManager->showGlobalWindow();
    });
}

// The controllers go before the form's widgets they drive.
MixerWindow::~MixerWindow()
{
    m_eqUiController.reset();
}

void MixerWindow::createControllers()
{
    m_eqUiController = std::make_unique<EqUiController>(m_ui.get(), m_mixerData->eqTabParameters);
    m_mixerDataController->setEqDataListeners(m_eqUiController.get());
    m_eqUiController->updateUi();
}

void MixerWindow::showDevice(Device* device)
{
    if (!device) {
        qCDebug(lcMixer) << "MixerWindow::showDevice(): no unit";
        return;
    }
    IUiDataController* uiDataController = g_uiDataController;
    setCurrentDevice(device, uiDataController);
    m_mixerData->deviceInfo = &device->info();
    setWindowTitle(device->info().name);
    if (uiDataController)
        uiDataController->syncFromDevice();
    if (device->info().isDemo)
        return;
    ICmdSender* sender = device->cmdSender();
    sender->sendSynDeviceInit();
    sender->sendGetAllPresetNameCommand();
}

void MixerWindow::closeEvent(QCloseEvent* event)
{
    if (g_groupManager)
        g_groupManager->saveGroupFile();
    QMainWindow::closeEvent(event);
}
