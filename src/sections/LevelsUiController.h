#pragma once

#include "mixer/data/ILevelsDataListener.h"

#include <QString>
#include <array>
#include <functional>

struct LevelsData;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSlider;
class Ui_MixerWindow;

// The levels page: levels, mutes and names of the two DSP inputs and the two outputs,
// output phase, and the input and output link switches. User edits go into the record
// and to the unit; while a link is on, channel 1's level (and an output's phase) is
// repeated on channel 2, which sends its own key. Output mutes and link states belong
// to the mixer window's controllers (the globals outputMuteController and
// linkController), which call back the listener operations here.
class LevelsUiController : public ILevelsDataListener
{
public:
    // Called with the output (1 or 2) and the new state after the user toggles an output
    // mute, so that the mixer window can mark the unit and its linked units.
    using OutputMuteToGroup = std::function<void(int output, bool muted)>;

    LevelsUiController(Ui_MixerWindow* ui, LevelsData* data, OutputMuteToGroup outputMuteToGroup = {});
    LevelsUiController(const LevelsUiController&) = delete;
    LevelsUiController& operator=(const LevelsUiController&) = delete;

    // Every widget of the page from the record and the mute and link flags, signals
    // blocked, then re-applies both links (which copies channel 1 into channel 2 while
    // linked); sends nothing.
    void updateUi();

    void onInputLinkChanged(bool linked) override;
    void onOutputLinkChanged(bool linked) override;
    void onOutput1MuteChanged(bool muted) override;
    void onOutput2MuteChanged(bool muted) override;

    void onInput1LevelControlChanged(double dB) override { setLevel(kInput1, dB); }
    void onInput2LevelControlChanged(double dB) override { setLevel(kInput2, dB); }
    void onOutput1LevelControlChanged(double dB) override { setLevel(kOutput1, dB); }
    void onOutput2LevelControlChanged(double dB) override { setLevel(kOutput2, dB); }
    void onInput1MuteChanged(bool muted) override { setInputMute(kInput1, muted); }
    void onInput2MuteChanged(bool muted) override { setInputMute(kInput2, muted); }
    void onInput1NameChanged(const QString& name) override { setName(kInput1, name); }
    void onInput2NameChanged(const QString& name) override { setName(kInput2, name); }
    void onOutput1NameChanged(const QString& name) override { setName(kOutput1, name); }
    void onOutput2NameChanged(const QString& name) override { setName(kOutput2, name); }
    void onOutput1PhaseToggleChanged(bool inverted) override { setPhase(kOutput1, inverted); }
    void onOutput2PhaseToggleChanged(bool inverted) override { setPhase(kOutput2, inverted); }

private:
    enum Channel
    {
        kInput1,
        kInput2,
        kOutput1,
        kOutput2,
        kChannelCount
    };
    struct ChannelWidgets
    {
        QSlider* slider;
        QDoubleSpinBox* spinBox;
        QPushButton* muteButton;
        QLineEdit* nameEdit;
        QPushButton* phaseButton; // outputs only
    };

    // From the unit (or a link copy): store, refresh, send nothing.
    void setLevel(int channel, double dB);
    void setInputMute(int channel, bool muted);
    void setName(int channel, const QString& name);
    void setPhase(int channel, bool inverted);

    // From the user.
    void onSliderMoved(int channel, int position);
    void onSpinBoxChanged(int channel, double dB);
    void onLevelEdited(int channel);
    void onMuteClicked(int channel, bool checked);
    void onOutputMuteClicked(int output, bool checked);
    void onNameEdited(int channel);
    void onPhaseClicked(int channel, bool checked);
    void onInputLinkClicked(bool checked);
    void onOutputLinkClicked(bool checked);
    // Runs the confirmation; direction 0 inputs, 1 outputs.
    static bool confirmLink(int direction);

    void showSlider(int channel);
    void showSpinBox(int channel);
    static void showChecked(QPushButton* button, bool checked);

    Ui_MixerWindow* m_ui = nullptr;
    LevelsData* m_levelsData = nullptr;
    OutputMuteToGroup m_outputMuteToGroup;
    std::array<ChannelWidgets, kChannelCount> m_channels{};
};
