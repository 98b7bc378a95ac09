#pragma once

#include <QMainWindow>
#include <memory>

class Device;
class GroupManager;
class MixerData;
class MixerDataController;
class IUiDataController;
class IWindowsManager;
class QLabel;
class QPushButton;

// The per-unit editor window; exactly one exists. For now it names the unit it shows
// and offers one button back to the main window; its pages come later.
class MixerWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Created on the first call, without parent; never destroyed.
    static MixerWindow* instance();
    ~MixerWindow() override;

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

protected:
    // Saves the group file.
    void closeEvent(QCloseEvent* event) override;

private:
    MixerWindow();
    void showDeviceIdentity(const Device* device);

    std::unique_ptr<MixerData> m_mixerData;
    std::unique_ptr<MixerDataController> m_mixerDataController;
    QLabel* m_deviceLabel = nullptr;
    QPushButton* m_globalButton = nullptr;
};
