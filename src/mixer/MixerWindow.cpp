/*
 * Acts as the one main mixer window, built on the first call to instance(). Construction sets up
 * the generated form, shrinks it on short screens, and builds the section controllers over one
 * MixerData record, each on its own part. They are then registered as listeners of a single
 * MixerDataController. showDevice points the record at a unit. For a demo unit it resets to
 * defaults; otherwise it disables the tabs and top panel and asks the unit for its init data and
 * preset names. The wait ends when the name for preset 100 arrives or when the unit goes offline.
 * The data path and group manager are file-level pointers that setDataPath may set before or after
 * the window exists, and free functions at the end apply output mutes to the current unit and its
 * group-linked units.
 */
#include "mixer/MixerWindow.h"

#include "groups/model/GroupManager.h"
#include "mainwindow/widgets/IWindowsManager.h"
#include "mixer/LocalPresetFiles.h"
#include "mixer/Logging.h"
#include "mixer/MixerMenuUiController.h"
#include "mixer/MixerTopPanelUiController.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"
#include "protocol/ICmdSender.h"
#include "sections/AudioLevelUiController.h"
#include "sections/CompressorUiController.h"
#include "sections/EqUiController.h"
#include "sections/InputUiController.h"
#include "sections/LevelsUiController.h"
#include "sections/LimiterUiController.h"
#include "sections/XOverUiController.h"
#include "store/IUiDataController.h"
#include "store/MixerGlobals.h"
#include "store/RegExps.h"
#include "store/Subject.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_MixerWindow.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

namespace {

// Number of preset slots; slot n is shown at combo index n - 1, so slots 1 to 100 fill indices 0
// to 99.
constexpr int kPresetCount = 100;
constexpr int kInputMixerPage = 2;
// Tab pages above this index are the two RMS pages, reached only through their buttons.
constexpr int kLastNormalPage = 8;
constexpr int kInputRmsPage = 9;
constexpr int kOutputRmsPage = 10;
// Screens up to this height get the shrunken layout: 768 is scaled, 800 is not.
constexpr int kSmallScreenMaxHeight = 799;
constexpr QSize kSmallScreenWindowSize(972, 697);
constexpr float kSmallScreenScaleX = 0.95f;
constexpr float kSmallScreenScaleY = 0.9f;

// Kept at file level so the static accessors work before the window exists; g_window lets
// setDataPath hand the controller to a window that is already built.
IUiDataController* g_uiDataController = nullptr;
GroupManager* g_groupManager = nullptr;
IWindowsManager* g_windowsManager = nullptr;
MixerWindow* g_window = nullptr;

QString presetItemText(int number, const QString& name)
{
    // For example (7, "Empty") gives "7: Empty".
    return QString::number(number) + QStringLiteral(": ") + name;
}

int scaled(int value, float factor)
{
    // The product is truncated toward zero, and 0.95f is slightly below 0.95, so scaled(100,
    // 0.95f) gives 94, not 95.
    return int(double(value) * double(factor));
}

} // namespace

void MixerWindow::setDataPath(IUiDataController* uiDataController, GroupManager* groupManager)
{
    // Stored even when no window exists yet; createControllers registers the controller later in
    // that case.
    g_uiDataController = uiDataController;
    g_groupManager = groupManager;
    if (g_window && uiDataController)
        uiDataController->setMixerDataController(g_window->mixerDataController());
}

void MixerWindow::setWindowsManager(IWindowsManager* windowsManager)
{
    g_windowsManager = windowsManager;
}

IUiDataController* MixerWindow::uiDataController()
{
    return g_uiDataController;
}

GroupManager* MixerWindow::groupManager()
{
    return g_groupManager;
}

IWindowsManager* MixerWindow::windowsManager()
{
    return g_windowsManager;
}

MixerWindow* MixerWindow::instance()
{
    // Built on the first call and never deleted here; every later call returns the same window.
    static MixerWindow* window = new MixerWindow;
    return window;
}

MixerWindow::MixerWindow()
    : QMainWindow(nullptr)
    , m_ui(std::make_unique<Ui_MixerWindow>())
    , m_mixerData(std::make_unique<MixerData>())
{
    g_window = this;
    initUi();
    createControllers();
    connect(DeviceManager::instance(), &DeviceManager::deviceStatusChanged, this,
            &MixerWindow::onDeviceStatusChanged);
}

MixerWindow::~MixerWindow()
{
    // Cleared only if it still points at this window.
    if (g_window == this)
        g_window = nullptr;
}

void MixerWindow::initUi()
{
    // Must run first: the validators, tabs and navigation below all use widgets that setupUi
    // creates.
    m_ui->setupUi(this);
    initValidators();
    initTabs();
    initNavigation();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // primaryScreen can return null, and then no scaling is done.
    if (screen)
        scaleForSmallScreen(this, screen->geometry().height());
}

void MixerWindow::initValidators()
{
    m_ui->presetNameLineEdit->setValidator(
        new QRegularExpressionValidator(nameRegExp, m_ui->presetNameLineEdit));
    // NoRole stops Qt from moving this menu's action by its text, as it can on platforms with an
    // application menu.
    m_ui->menuConfigure->menuAction()->setMenuRole(QAction::NoRole);
    initPresetList();
    m_ui->deviceNameLineEdit->setValidator(
        new QRegularExpressionValidator(textRegExp, m_ui->deviceNameLineEdit));
}

void MixerWindow::initPresetList()
{
    QComboBox* list = m_ui->presetComboBox;
    // Blocks currentIndexChanged while the list is rebuilt.
    const QSignalBlocker blocker(list);
    list->clear();
    // Every slot reads "n: Empty" until the unit's names arrive.
    for (int n = 1; n <= kPresetCount; ++n)
        list->addItem(presetItemText(n, QStringLiteral("Empty")));
}

void MixerWindow::initTabs()
{
    QTabWidget* tabs = m_ui->tabs;
    tabs->setDocumentMode(true);
    tabs->setUsesScrollButtons(false);
    // Tabs 0 and 1 stay disabled, the input mixer is shown first, and both RMS pages stay disabled
    // until their buttons are used.
    tabs->setTabEnabled(0, false);
    tabs->setTabEnabled(1, false);
    tabs->setCurrentIndex(kInputMixerPage);
    tabs->setTabEnabled(kInputRmsPage, false);
    tabs->setTabEnabled(kOutputRmsPage, false);
    connect(tabs, &QTabWidget::tabBarClicked, this, &MixerWindow::onTabBarClicked);
}

void MixerWindow::onTabBarClicked(int index)
{
    // Clicks on an RMS tab are ignored. Any other click, including -1 from a click outside every
    // tab, disables both RMS pages again, and the current page changes only for a real index.
    if (index > kLastNormalPage)
        return;
    if (index >= 0)
        m_ui->tabs->setCurrentIndex(index);
    m_ui->tabs->setTabEnabled(kInputRmsPage, false);
    m_ui->tabs->setTabEnabled(kOutputRmsPage, false);
}

void MixerWindow::initNavigation()
{
    struct Link
    {
        QPushButton* button;
        int page;
    };
    // Each jump button with its target page; both inputs' buttons go to the levels page 3.
    const Link links[] = {
        {m_ui->toInput1Button, 3},
        {m_ui->toInput2Button, 3},
        {m_ui->toInputEQ1DelayButton, 4},
        {m_ui->toInputEQ2DelayButton, 5},
        {m_ui->toOutputEQ1DelayButton, 7},
        {m_ui->toOutputEQ2DelayButton, 8},
        {m_ui->toInputMixerButton1, kInputMixerPage},
        {m_ui->toInputMixerButton2, kInputMixerPage},
        {m_ui->input1RMSLimiterButton, kInputRmsPage},
        {m_ui->input2RMSLimiterButton, kInputRmsPage},
        {m_ui->output1RMSLimiterButton, kOutputRmsPage},
        {m_ui->output2RMSLimiterButton, kOutputRmsPage},
    };
    QTabWidget* tabs = m_ui->tabs;
    for (const Link& link : links) {
        const int page = link.page;
        // The tab widget is the context, so the connection ends with it; the page is captured by
        // value per button.
        connect(link.button, &QPushButton::clicked, tabs, [tabs, page] {
            // An RMS page is enabled just before it is shown; the next normal tab click disables
            // it again.
            if (page == kInputRmsPage || page == kOutputRmsPage)
                tabs->setTabEnabled(page, true);
            tabs->setCurrentIndex(page);
        });
    }
    tabs->setTabEnabled(5, false);
    m_ui->levelConnect2WayLabel1->hide();
    m_ui->levelConnect2WayLabel2->hide();
    // The jumps to the levels page are transparent click areas over the inputs' pictures;
    // a button with only a transparent background still draws an opaque bevel.
    for (QPushButton* button : {m_ui->toInput1Button, m_ui->toInput2Button})
        button->setStyleSheet(button->styleSheet() + QStringLiteral("border:none;"));
    for (QPushButton* button : {m_ui->input1RMSLimiterButton, m_ui->input2RMSLimiterButton,
                                m_ui->output1RMSLimiterButton, m_ui->output2RMSLimiterButton})
        button->setFont(QFont(QStringLiteral("times"), 8));
}

QRect MixerWindow::scaledGeometry(const QRect& geometry)
{
    // x and width use the X factor, y and height the Y factor, each truncated by scaled.
    return QRect(scaled(geometry.x(), kSmallScreenScaleX), scaled(geometry.y(), kSmallScreenScaleY),
                 scaled(geometry.width(), kSmallScreenScaleX), scaled(geometry.height(), kSmallScreenScaleY));
}

QSize MixerWindow::scaledSizeLimit(const QSize& limit)
{
    // Unset limits (0 and the largest size) stay unset.
    const auto scaledLimit = [](int value, float factor) {
        // Zero and QWIDGETSIZE_MAX mean no limit, so scaling them would invent one.
        return value <= 0 || value >= QWIDGETSIZE_MAX ? value : scaled(value, factor);
    };
    return QSize(scaledLimit(limit.width(), kSmallScreenScaleX),
                 scaledLimit(limit.height(), kSmallScreenScaleY));
}

void MixerWindow::scaleForSmallScreen(QWidget* window, int screenHeight)
{
    // Taller screens keep the form's own sizes.
    if (screenHeight > kSmallScreenMaxHeight)
        return;
    // findChildren is recursive, so every descendant is scaled in its parent's coordinates.
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // The limits shrink with the geometry, or the form's fixed sizes would hold the
        // content (and the window) at full size. A lower maximum may resize the widget,
        // so its geometry is read first.
        const QRect geometry = widget->geometry();
        widget->setMinimumSize(scaledSizeLimit(widget->minimumSize()));
        widget->setMaximumSize(scaledSizeLimit(widget->maximumSize()));
        widget->setGeometry(scaledGeometry(geometry));
    }
    // Ends at a fixed size rather than a scaled copy of the current one.
    window->resize(kSmallScreenWindowSize);
}

void MixerWindow::createControllers()
{
    Ui_MixerWindow* ui = m_ui.get();
    MixerData* data = m_mixerData.get();
    m_inputUiController = std::make_unique<InputUiController>(ui, &data->inputMixerData);
    m_levelsUiController =
        std::make_unique<LevelsUiController>(ui, &data->levelsData, [](int output, bool muted) {
            if (output == 1)
                applyOutput1MuteToGroup(muted);
            else
                applyOutput2MuteToGroup(muted);
        });
    m_limiterUiController =
        std::make_unique<LimiterUiController>(ui, &data->output1Limiter, &data->output2Limiter);
    m_compressorUiController = std::make_unique<CompressorUiController>(ui, &data->compressorData);
    m_topPanelUiController = std::make_unique<MixerTopPanelUiController>(ui, data);
    m_eqUiController = std::make_unique<EqUiController>(ui, data->eqTabParameters);
    m_xoverUiController = std::make_unique<XOverUiController>(ui, &data->xoverData);
    // The crossover feeds its sum to the EQ controller, so the EQ controller must exist first.
    m_xoverUiController->setSumListener(m_eqUiController->sumListener());

    // The menu calls back into the window through these hooks instead of holding the window
    // itself.
    MixerMenuWindowHooks menuHooks;
    menuHooks.messageParent = this;
    menuHooks.groupManager = g_groupManager;
    menuHooks.refreshModeAndRights = [this] { refreshModeAndRights(); };
    menuHooks.clearPresetNames = [this](int first, int last) { clearPresetNames(first, last); };
    menuHooks.openLocalPresetFile = [this] { openLocalPresetFile(); };
    menuHooks.saveLocalPresetFile = [this] { saveLocalPresetFile(); };
    menuHooks.onDeviceRenamed = [this] { onDeviceRenamed(); };
    m_menuUiController = std::make_unique<MixerMenuUiController>(ui, data, menuHooks);
    m_audioLevelUiController = std::make_unique<AudioLevelUiController>(ui);

    LocalPresetFiles::Hooks fileHooks;
    fileHooks.refreshModeAndRights = [this] { refreshModeAndRights(); };
    fileHooks.showCurrentPresetIndex = [this] { showCurrentPresetIndex(); };
    m_localPresetFiles = std::make_unique<LocalPresetFiles>(ui, data, fileHooks);

    // Created after every listener exists, so each registration below gets a live pointer.
    m_mixerDataController = std::make_unique<MixerDataController>(data);
    m_mixerDataController->setInputDataListener(m_inputUiController.get());
    m_mixerDataController->setLevelsDataListener(m_levelsUiController.get());
    m_mixerDataController->setLimiterDataListener(m_limiterUiController.get());
    m_mixerDataController->setCompressorDataListener(m_compressorUiController.get());
    m_mixerDataController->setEqDataListeners(m_eqUiController.get());
    m_mixerDataController->setXOverDataListener(m_xoverUiController.get());
    m_mixerDataController->setOutputMuteDataListener(m_topPanelUiController.get());
    m_mixerDataController->setTopPanelDataListener(m_topPanelUiController.get());
    m_mixerDataController->setMenuListener(m_menuUiController.get());
    // If the data path is not set yet, setDataPath registers this controller when it arrives.
    if (g_uiDataController)
        g_uiDataController->setMixerDataController(m_mixerDataController.get());
    // Both pointers are set to the same data controller.
    outputMuteController = m_mixerDataController.get();
    linkController = m_mixerDataController.get();
}

void MixerWindow::saveLocalPresetFile()
{
    m_localPresetFiles->saveLocalPresetFile();
}

void MixerWindow::openLocalPresetFile()
{
    m_localPresetFiles->openLocalPresetFile();
}

void MixerWindow::showDevice(Device* device)
{
    // A null unit is logged and ignored, leaving the window as it was.
    if (!device) {
        qCDebug(lcMixer) << "MixerWindow::showDevice(): no unit";
        return;
    }
    setCurrentDevice(device, g_uiDataController);
    // The record points at the unit's own info rather than holding a copy.
    m_mixerData->deviceInfo = &device->info();
    const bool demo = device->info().isDemo;
    // A demo unit has its record, preset list and meters reset to defaults; no commands are sent,
    // and the loading flag is cleared below.
    if (demo)
        resetToDefaults();
    // Each unit starts in user mode; the title and visible parts follow from refreshModeAndRights.
    m_mixerData->accessRightsResolver.setMode(USER_MODE);
    m_limiterUiController->setModelDefaults(device->info().deviceType);
    refreshModeAndRights();
    if (g_uiDataController)
        g_uiDataController->syncFromDevice();
    showDeviceIdentity(device);
    m_topPanelUiController->fillLinkedDevicesComboBoxes();
    if (demo) {
        m_loadingDevice = false;
        return;
    }
    // The wait starts before the requests go out. The status check at the end ends it at once if
    // the unit is already offline.
    beginDeviceLoad();
    ICmdSender* sender = device->cmdSender();
    sender->sendSynDeviceInit();
    sender->sendGetAllPresetNameCommand();
    onDeviceStatusChanged(device);
}

void MixerWindow::resetToDefaults()
{
    m_mixerData->reset();
    initPresetList();
    m_audioLevelUiController->resetLevels();
    updateUi();
}

void MixerWindow::showDeviceIdentity(Device* device)
{
    m_ui->deviceNameLineEdit->setText(device->info().name);
    m_ui->ipAdressLabel->setText(device->info().ip);
}

void MixerWindow::beginDeviceLoad()
{
    // Saved so endDeviceLoad can return to it after the load.
    m_savedTabIndex = m_ui->tabs->currentIndex();
    m_loadingDevice = true;
    m_ui->tabs->setEnabled(false);
    m_topPanelUiController->setTopPanelEnabled(false);
}

void MixerWindow::endDeviceLoad()
{
    // After showDevice, back to the page saved then; after a later reload of the same
    // unit (a restore's refresh, names read again) the user stays where they are.
    QTabWidget* tabs = m_ui->tabs;
    // For example, if page 4 was saved by showDevice, the load ends on page 4 when it is still
    // enabled, otherwise on the input mixer.
    const int page = m_loadingDevice ? m_savedTabIndex : tabs->currentIndex();
    m_loadingDevice = false;
    setUiVisibleByModeAndAccessRights();
    showPageIfAllowed(page);
}

void MixerWindow::showPageIfAllowed(int page)
{
    QTabWidget* tabs = m_ui->tabs;
    tabs->setCurrentIndex(tabs->isTabEnabled(page) ? page : kInputMixerPage);
}

// A unit that drops off the network while the window waits for its data would leave
// the window disabled for good: say so and leave the wait.
void MixerWindow::onDeviceStatusChanged(Device* device)
{
    // Acts only during a load, only for the current unit, and only when it is now offline.
    if (!m_loadingDevice || !device || device != currentDevice || device->status().online)
        return;
    qCDebug(lcMixer) << "MixerWindow: unit went offline while loading" << device->info().mac;
    endDeviceLoad();
    // No second box is opened while one is still held.
    if (m_offlineBox)
        return;
    m_offlineBox = new QMessageBox(QMessageBox::Information, QStringLiteral("Device"),
                                   QStringLiteral("The device is OFFLINE"), QMessageBox::Ok, this);
    m_offlineBox->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the box window-modal and returns at once, so the event loop is not nested.
    m_offlineBox->open();
}

void MixerWindow::refreshModeAndRights()
{
    // Taken first: a tab bar whose current page is disabled moves on to the next page by
    // itself, and a page the user may no longer see falls back to the input mixer.
    const int page = m_ui->tabs->currentIndex();
    updateWindowTitle();
    setUiVisibleByModeAndAccessRights();
    showPageIfAllowed(page);
}

void MixerWindow::updateUi()
{
    m_inputUiController->updateUi();
    m_levelsUiController->updateUi();
    m_limiterUiController->updateUi();
    m_compressorUiController->updateUi();
    m_eqUiController->updateUi();
    m_xoverUiController->updateUi();
    m_topPanelUiController->updateUi();
    m_audioLevelUiController->updateMeters();
}

void MixerWindow::clearPresetNames(int first, int last)
{
    QComboBox* list = m_ui->presetComboBox;
    const QSignalBlocker blocker(list);
    SubjectStore* store = uiDataPathStore();
    const QString empty = QStringLiteral("Empty");
    // The range is clamped to 1 to 100: (90, 120) clears 90 to 100, and first > last clears
    // nothing. Without a store, only the list is changed.
    for (int n = std::max(first, 1); n <= std::min(last, kPresetCount); ++n) {
        if (store)
            store->setStringValue(QStringLiteral("Preset%1Name").arg(n), empty);
        list->setItemText(n - 1, presetItemText(n, empty));
    }
}

void MixerWindow::setPresetItemName(int n, const QString& name)
{
    if (n < 1 || n > kPresetCount)
        return;
    {
        // The blocker is scoped so it is released before endDeviceLoad runs.
        const QSignalBlocker blocker(m_ui->presetComboBox);
        m_ui->presetComboBox->setItemText(n - 1, presetItemText(n, name));
    }
    // The name for the last slot ends the wait started by beginDeviceLoad.
    if (n == kPresetCount)
        endDeviceLoad();
}

void MixerWindow::showCurrentPresetIndex()
{
    const QSignalBlocker blocker(m_ui->presetComboBox);
    // Shown without emitting currentIndexChanged.
    m_ui->presetComboBox->setCurrentIndex(m_mixerData->mixerTopPanelData.currentPresetIndex);
}

void MixerWindow::updateWindowTitle()
{
    if (!currentDevice)
        return;
    const AccessRightsResolver& resolver = m_mixerData->accessRightsResolver;
    QString suffix;
    // Checked in this order: locked, then user mode with no suffix, then administrator; any other
    // mode is shown as development. A title reads "name (MAC) (Administrator)".
    if (resolver.isLocked())
        suffix = QStringLiteral(" (Locked)");
    else if (resolver.isUserMode())
        suffix = QString();
    else if (resolver.isAdminMode())
        suffix = QStringLiteral(" (Administrator)");
    else
        suffix = QStringLiteral(" (Development Mode)");
    const DeviceInfo& info = currentDevice->info();
    setWindowTitle(info.name + QStringLiteral(" (") + info.mac + QStringLiteral(")") + suffix);
}

void MixerWindow::onDeviceRenamed()
{
    updateWindowTitle();
    if (!currentDevice)
        return;
    // The top panel shows the new name, then the unit reports a status change.
    m_topPanelUiController->onDeviceNameChanged(currentDevice->info().name);
    currentDevice->onStatusChanged();
}

void MixerWindow::closeEvent(QCloseEvent* event)
{
    // The group file is saved on every close before the base class handles the event; without a
    // group manager nothing is saved.
    if (g_groupManager)
        g_groupManager->saveGroupFile();
    QMainWindow::closeEvent(event);
}

namespace {

void applyOutputMuteToGroup(int output, bool muted)
{
    if (!currentDevice)
        return;
    // The key names the link item that decides whether a group member follows this output's mute.
    const QString key = output == 1 ? QStringLiteral("Output1Mute") : QStringLiteral("Output2Mute");
    auto setFlag = output == 1 ? &setDeviceOutput1MuteStatus : &setDeviceOutput2MuteStatus;
    // The current unit is always changed, even with no group manager.
    setFlag(currentDevice, muted);
    GroupManager* groups = MixerWindow::groupManager();
    if (!groups)
        return;
    const QList<GroupLinkInfo> infos = groups->linkInfos(currentDevice);
    for (const GroupLinkInfo& info : infos) {
        // Only linked members with a unit get the flag.
        if (info.device && info.isItemLinked(key))
            setFlag(info.device, muted);
    }
}

} // namespace

void applyOutput1MuteToGroup(bool muted)
{
    applyOutputMuteToGroup(1, muted);
}

void applyOutput2MuteToGroup(bool muted)
{
    applyOutputMuteToGroup(2, muted);
}

void setDeviceOutput1MuteStatus(Device* device, bool muted)
{
    if (!device)
        return;
    // The flag is written first, then the unit reports the change.
    device->status().output1Mute = muted;
    device->onStatusChanged();
}

void setDeviceOutput2MuteStatus(Device* device, bool muted)
{
    if (!device)
        return;
    // Same as the first output's setter, for the second output's flag.
    device->status().output2Mute = muted;
    device->onStatusChanged();
}
