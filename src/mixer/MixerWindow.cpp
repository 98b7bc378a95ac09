#include "mixer/MixerWindow.h"

#include "groups/model/GroupManager.h"
#include "mainwindow/widgets/IWindowsManager.h"
#include "mixer/Logging.h"
#include "mixer/data/CurrentDevice.h"
#include "protocol/ICmdSender.h"
#include "store/IUiDataController.h"
#include "store/UnitModel.h"
#include "units/Device.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

IUiDataController* g_uiDataController = nullptr;
GroupManager* g_groupManager = nullptr;
IWindowsManager* g_windowsManager = nullptr;

} // namespace

void MixerWindow::setDataPath(IUiDataController* uiDataController, GroupManager* groupManager)
{
    g_uiDataController = uiDataController;
    g_groupManager = groupManager;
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
{
    setObjectName(QStringLiteral("MixerWindow"));
    resize(1024, 775);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_deviceLabel = new QLabel(central);
    m_deviceLabel->setObjectName(QStringLiteral("deviceLabel"));
    // Unit names come from the network: never read them as markup.
    m_deviceLabel->setTextFormat(Qt::PlainText);
    m_deviceLabel->setAlignment(Qt::AlignCenter);
    m_globalButton = new QPushButton(tr("Back to Main Window"), central);
    m_globalButton->setObjectName(QStringLiteral("globalButton"));
    layout->addStretch();
    layout->addWidget(m_deviceLabel);
    layout->addWidget(m_globalButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    setCentralWidget(central);

    connect(m_globalButton, &QPushButton::clicked, this, [] {
        IWindowsManager* windowsManager = g_windowsManager;
        if (!windowsManager) {
            qCDebug(lcMixer) << "MixerWindow::globalButton clicked: no window manager";
            return;
        }
        windowsManager->showGlobalWindow();
    });
}

void MixerWindow::showDevice(Device* device)
{
    if (!device) {
        qCDebug(lcMixer) << "MixerWindow::showDevice(): no unit";
        return;
    }
    IUiDataController* uiDataController = g_uiDataController;
    setCurrentDevice(device, uiDataController);
    showDeviceIdentity(device);
    if (uiDataController)
        uiDataController->syncFromDevice();
    if (device->info().isDemo)
        return;
    ICmdSender* sender = device->cmdSender();
    sender->sendSynDeviceInit();
    sender->sendGetAllPresetNameCommand();
}

void MixerWindow::showDeviceIdentity(const Device* device)
{
    const DeviceInfo& info = device->info();
    setWindowTitle(info.name);
    m_deviceLabel->setText(tr("Unit: %1\nAddress: %2\nModel: %3\n\nThe unit's pages are not available yet.")
                               .arg(info.name, info.ip, modelName(info.deviceType)));
}

void MixerWindow::closeEvent(QCloseEvent* event)
{
    if (g_groupManager)
        g_groupManager->saveGroupFile();
    QMainWindow::closeEvent(event);
}
