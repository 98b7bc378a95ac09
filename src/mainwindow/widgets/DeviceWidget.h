#pragma once

#include <QMetaObject>
#include <QWidget>

#include <functional>

class Device;
class QAudioLevel;
class QLabel;
class QLineEdit;
class QPushButton;

// The tile of one unit in a group's tile area: name, state, address, operating mode,
// the two output meters, a mute button for both outputs and the button that opens the
// unit in the mixer window. A transparent area over the middle of the tile sends the
// unit the click command. The name can be edited when the unit's rights allow it.
//
// The tile shows nothing of the unit until refresh() is called.
class DeviceWidget : public QWidget
{
    Q_OBJECT
public:
    // What the mixer button does with the tile's unit.
    using MixerOpener = std::function<void(Device*)>;

    DeviceWidget(Device* device, QWidget* parent = nullptr);
    ~DeviceWidget() override;

    Device* device() const { return m_device; }

    // Name, state, address, mode, mute button, mixer button and name edit from the unit.
    void refresh();
    // The two meters from the unit's output levels; repaints only a bar that moves.
    void updateLevels();

    // Set once by the main window; by default the mixer button only writes a debug line.
    static void setMixerOpener(MixerOpener opener);

private:
    void onMuteToggled(bool muted);
    void onClickAreaClicked(bool checked);
    void onMixerButtonClicked();
    void onNameEditingFinished();

    Device* m_device = nullptr;
    QLabel* m_backgroundLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLabel* m_stateLabel = nullptr;
    QLabel* m_addressLabel = nullptr;
    QLabel* m_modeLabel = nullptr;
    QPushButton* m_muteButton = nullptr;
    QPushButton* m_mixerButton = nullptr;
    QPushButton* m_clickArea = nullptr;
    QPushButton* m_logoButton = nullptr;
    QAudioLevel* m_leftMeter = nullptr;
    QAudioLevel* m_rightMeter = nullptr;
    QMetaObject::Connection m_mixerButtonConnection;
    QMetaObject::Connection m_nameEditConnection;
    // Which mixer picture the button shows: 0 offline, 1 online.
    int m_mixerIconOnline = -1;
};
