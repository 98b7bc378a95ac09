#include "mixer/MixerWindow.h"

#include "groups/model/GroupManager.h"
#include "mainwindow/widgets/IWindowsManager.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"
#include "protocol/ICmdSender.h"
#include "store/IUiDataController.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString modelName(int deviceType)
{
    switch (deviceType) {
    case 1:
        return QStringLiteral("ZOR-ONE");
    case 2:
        return QStringLiteral("ZOR-TWO");
    default:
        return QStringLiteral("unknown model (%1)").arg(deviceType);
    }
}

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
    , m_mixerData(new MixerData)
    , m_mixerDataController(new MixerDataController(m_mixerData.get()))
{
    g_window = this;
    if (g_uiDataController)
        g_uiDataController->setMixerDataController(m_mixerDataController.get());
    linkController = m_mixerDataController.get();
    outputMuteController = m_mixerDataController.get();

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
    IUiDataController* uiDataController = g_uiDataController;
    setCurrentDevice(device, uiDataController);
    m_mixerData->deviceInfo = &device->info();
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
