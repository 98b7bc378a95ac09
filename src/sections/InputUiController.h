#pragma once

#include "mixer/data/IInputDataListener.h"

#include <QString>
#include <array>

struct InputMixerData;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSlider;
class Ui_MixerWindow;

// The input mixer page: level, mute and channel name of each of the eight routes
// (analog 1/2 and AES 1/2 into DSP inputs 1 and 2). User edits go into the record and
// to the unit; values from the unit only refresh the widgets.
class InputUiController : public IInputDataListener
{
public:
    InputUiController(Ui_MixerWindow* ui, InputMixerData* data);
    InputUiController(const InputUiController&) = delete;
    InputUiController& operator=(const InputUiController&) = delete;

    // Every widget of the page from the record, signals blocked; sends nothing.
    void updateUi();

    void onAnalog1LevelControl1Changed(double dB) override { setLevel(0, dB); }
    void onAnalog1LevelControl2Changed(double dB) override { setLevel(1, dB); }
    void onAnalog2LevelControl1Changed(double dB) override { setLevel(2, dB); }
    void onAnalog2LevelControl2Changed(double dB) override { setLevel(3, dB); }
    void onAnalog1Mute1Changed(uint32_t value) override { setMute(0, value != 0); }
    void onAnalog1Mute2Changed(uint32_t value) override { setMute(1, value != 0); }
    void onAnalog2Mute1Changed(uint32_t value) override { setMute(2, value != 0); }
    void onAnalog2Mute2Changed(uint32_t value) override { setMute(3, value != 0); }
    void onAnalog1Channel1NameChanged(const QString& name) override { setName(0, name); }
    void onAnalog1Channel2NameChanged(const QString& name) override { setName(1, name); }
    void onAnalog2Channel1NameChanged(const QString& name) override { setName(2, name); }
    void onAnalog2Channel2NameChanged(const QString& name) override { setName(3, name); }
    void onAes1LevelControl1Changed(double dB) override { setLevel(4, dB); }
    void onAes1LevelControl2Changed(double dB) override { setLevel(5, dB); }
    void onAes2LevelControl1Changed(double dB) override { setLevel(6, dB); }
    void onAes2LevelControl2Changed(double dB) override { setLevel(7, dB); }
    void onAes1Mute1Changed(uint32_t value) override { setMute(4, value != 0); }
    void onAes1Mute2Changed(uint32_t value) override { setMute(5, value != 0); }
    void onAes2Mute1Changed(uint32_t value) override { setMute(6, value != 0); }
    void onAes2Mute2Changed(uint32_t value) override { setMute(7, value != 0); }
    void onAes1Channel1NameChanged(const QString& name) override { setName(4, name); }
    void onAes1Channel2NameChanged(const QString& name) override { setName(5, name); }
    void onAes2Channel1NameChanged(const QString& name) override { setName(6, name); }
    void onAes2Channel2NameChanged(const QString& name) override { setName(7, name); }

private:
    // One route's widgets, in record order: analog 1 into 1, into 2, analog 2 into 1,
    // into 2, then the same for AES.
    struct Strip
    {
        QSlider* slider;
        QDoubleSpinBox* spinBox;
        QPushButton* muteButton;
        QLineEdit* nameEdit;
    };
    static constexpr int kStripCount = 8;

    // From the unit: store, refresh, send nothing.
    void setLevel(int strip, double dB);
    void setMute(int strip, bool muted);
    void setName(int strip, const QString& name);

    // From the user.
    void onSliderMoved(int strip, int position);
    void onSpinBoxChanged(int strip, double dB);
    void onMuteClicked(int strip, bool checked);
    void onNameEdited(int strip);

    void showSlider(int strip);
    void showSpinBox(int strip);
    void showMute(int strip);
    void showName(int strip);
    void sendLevel(int strip);

    InputMixerData* m_inputMixerData = nullptr;
    std::array<Strip, kStripCount> m_strips{};
};
