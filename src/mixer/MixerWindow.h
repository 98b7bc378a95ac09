#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <memory>

class AudioLevelUiController;
class CompressorUiController;
class Device;
class EqUiController;
class GroupManager;
class InputUiController;
class LevelsUiController;
class LimiterUiController;
class LocalPresetFiles;
class MixerMenuUiController;
class XOverUiController;
class MixerData;
class MixerDataController;
class MixerTopPanelUiController;
class IUiDataController;
class IWindowsManager;
class QMessageBox;
class UiPermissionPolicy;
class Ui_MixerWindow;

// The per-unit editor window; exactly one exists. It shows the current unit on eleven
// pages under a top panel and a menu bar, owns the unit's record, the controller that
// routes the unit's values and every controller behind the widgets.
//
// A real unit is loading from showDevice until its 100th preset name arrives: the
// pages and the top panel stay disabled meanwhile. When the unit goes offline during
// the wait the window says so and leaves the wait.
class MixerWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Created on the first call, without parent; never destroyed.
    static MixerWindow* instance();
    ~MixerWindow() override;

    // The form; the controllers reach every widget through its members.
    Ui_MixerWindow* ui() const { return m_ui.get(); }

    // What the window works with, handed over by the application context; none is
    // owned. The window's data controller is registered with the data path as soon as
    // both exist.
    static void setDataPath(IUiDataController* uiDataController, GroupManager* groupManager);
    static void setWindowsManager(IWindowsManager* windowsManager);
    static IUiDataController* uiDataController();
    static GroupManager* groupManager();
    static IWindowsManager* windowsManager();

    // Makes the unit current and shows its data; a real unit is asked for its whole
    // state and its preset names.
    void showDevice(Device* device);
    // Title, menus and widgets by mode and rights; page 2 when the current page is
    // disabled.
    void refreshModeAndRights();
    // Every section redraws from the record.
    void updateUi();
    // Preset names first..last (1-based) become "Empty" in the list and the
    // user-interface store; nothing is sent.
    void clearPresetNames(int first, int last);
    // Item n-1 of the preset list reads "n: name"; n outside 1..100 is ignored; n = 100
    // ends a unit's load.
    void setPresetItemName(int n, const QString& name);
    void showCurrentPresetIndex();
    void updateWindowTitle();
    // After a factory file renamed the current unit.
    void onDeviceRenamed();

    // Save and Open of local preset files.
    void saveLocalPresetFile();
    void openLocalPresetFile();

    // Applies the permission policy to the menus and widgets.
    void setUiVisibleByModeAndAccessRights();

    // True from showDevice of a real unit until its load ends.
    bool isLoadingDevice() const { return m_loadingDevice; }

    MixerData* mixerData() const { return m_mixerData.get(); }
    MixerDataController* mixerDataController() const { return m_mixerDataController.get(); }
    MixerTopPanelUiController* topPanelUiController() const { return m_topPanelUiController.get(); }
    EqUiController* eqUiController() const { return m_eqUiController.get(); }
    MixerMenuUiController* menuUiController() const { return m_menuUiController.get(); }
    LocalPresetFiles* localPresetFiles() const { return m_localPresetFiles.get(); }

    // The small-screen rule: x and width times 0.95, y and height times 0.9 (the float
    // constants, truncated toward zero).
    static QRect scaledGeometry(const QRect& geometry);
    // A minimum or maximum size under the same rule; unset limits stay unset.
    static QSize scaledSizeLimit(const QSize& limit);
    // Scales every descendant (geometry, minimum and maximum size) and resizes the window
    // to 972 x 697 when the screen is at most 799 pixels high; larger screens change
    // nothing.
    static void scaleForSmallScreen(QWidget* window, int screenHeight);

protected:
    // Saves the group file.
    void closeEvent(QCloseEvent* event) override;

private:
    MixerWindow();

    void initUi();
    void initValidators();
    void initPresetList();
    void initTabs();
    void initNavigation();
    void createControllers();
    void resetToDefaults();
    void showDeviceIdentity(Device* device);
    void beginDeviceLoad();
    void endDeviceLoad();
    // The page when it is enabled, else the input mixer.
    void showPageIfAllowed(int page);
    void onTabBarClicked(int index);
    void onDeviceStatusChanged(Device* device);

    void updateMenuVisibility(const UiPermissionPolicy& policy);
    void updateWidgetAccess(const UiPermissionPolicy& policy);
    void setInputChannelAccess(bool enabled);
    void setOutputChannelAccess(bool enabled);
    void updateInputMixerByOperatingMode();
    void updateLevelsByOperatingMode();
    void setDeveloperControlsVisible(bool visible);

    // The form goes last: the controllers hold pointers into it.
    std::unique_ptr<Ui_MixerWindow> m_ui;
    std::unique_ptr<MixerData> m_mixerData;
    std::unique_ptr<InputUiController> m_inputUiController;
    std::unique_ptr<LevelsUiController> m_levelsUiController;
    std::unique_ptr<LimiterUiController> m_limiterUiController;
    std::unique_ptr<CompressorUiController> m_compressorUiController;
    std::unique_ptr<EqUiController> m_eqUiController;
    std::unique_ptr<XOverUiController> m_xoverUiController;
    std::unique_ptr<MixerTopPanelUiController> m_topPanelUiController;
    std::unique_ptr<MixerMenuUiController> m_menuUiController;
    std::unique_ptr<AudioLevelUiController> m_audioLevelUiController;
    std::unique_ptr<LocalPresetFiles> m_localPresetFiles;
    std::unique_ptr<MixerDataController> m_mixerDataController;
    int m_savedTabIndex = 0;
    bool m_loadingDevice = false;
    QPointer<QMessageBox> m_offlineBox;
};

// The displayed output mute flags of the current unit and of the linked members of its
// groups that take the key; only the status changes, nothing is sent.
void applyOutput1MuteToGroup(bool muted);
void applyOutput2MuteToGroup(bool muted);
// The displayed output mute flag of one unit.
void setDeviceOutput1MuteStatus(Device* device, bool muted);
void setDeviceOutput2MuteStatus(Device* device, bool muted);
