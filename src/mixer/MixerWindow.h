#pragma once

#include <QMainWindow>
#include <memory>

class Device;
class EqUiController;
class GroupManager;
class MixerData;
class MixerDataController;
class IUiDataController;
class IWindowsManager;
class Ui_MixerWindow;

// The per-unit editor window; exactly one exists. It builds its whole form (top panel,
// menus and the eleven pages); the controllers behind the widgets come later, so the
// pages are shown but inert. The top panel's global button leads back to the main window.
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
    // owned. The data path comes before any unit is shown, the window manager when the
    // program starts its windows.
    // The window's data controller is registered with the data path as soon as both
    // exist.
    static void setDataPath(IUiDataController* uiDataController, GroupManager* groupManager);
    static void setWindowsManager(IWindowsManager* windowsManager);

    // Makes the unit the current one (target of the user-interface data path),
    // refreshes the user-interface store from it and, for a real unit, asks the unit
    // for its whole state and its preset names.
    void showDevice(Device* device);

    // The record of the unit shown and the controller that routes its values; both
    // live as long as the window.
    MixerData* mixerData() const { return m_mixerData.get(); }
    MixerDataController* mixerDataController() const { return m_mixerDataController.get(); }
    EqUiController* eqUiController() const { return m_eqUiController.get(); }

protected:
    // Saves the group file.
    void closeEvent(QCloseEvent* event) override;

private:
    MixerWindow();
    // Builds the section controllers on the form and registers them with the routing.
    void createControllers();

    std::unique_ptr<Ui_MixerWindow> m_ui;
    std::unique_ptr<MixerData> m_mixerData;
    std::unique_ptr<MixerDataController> m_mixerDataController;
    std::unique_ptr<EqUiController> m_eqUiController;
};
