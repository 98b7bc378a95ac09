/*
 * Keeps the levels page and the LevelsData record in step in both directions. Listener calls from
 * the unit go through setLevel, setInputMute, setName and setPhase, which write the record through
 * the kFields member pointers and refresh widgets with signals blocked, so nothing is sent back.
 * User edits arrive through lambdas connected in the constructor, write the record and send keys
 * through the setSubject helpers. While a link is on, edits on input 1 or output 1 are copied to
 * channel 2 and sent under channel 2's own key. Output mutes and link states are set through the
 * global outputMuteController and linkController, and the page reads them back through
 * isOutput1Muted and isInputLinked.
 */
#include "sections/LevelsUiController.h"

#include "sections/LinkAlertDialog.h"
#include "sections/Logging.h"
#include "sections/ValueScales.h"
#include "sections/data/LevelsData.h"
#include "store/ILinkController.h"
#include "store/IOutputMuteController.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"

#include "ui_MixerWindow.h"

#include <QSignalBlocker>

namespace {

// Slider positions are hundredths of a dB: in onSliderMoved, position -600 becomes -6.0 dB, and
// showSlider maps back using the same scale.
constexpr double kLevelScale = 100.0;

// Record fields and keys of each channel, in channel order (input 1, input 2, output 1,
// output 2). Output mutes live with the mixer window's mute controller; inputs have no
// phase.
struct ChannelFields
{
    // A null member pointer marks a field the channel lacks (mute for outputs, phase for inputs).
    // setInputMute is reached only from input listeners, and phase code only for outputs, because
    // only output phase buttons are connected.
    double LevelsData::*level;
    bool LevelsData::*mute;
    QString LevelsData::*name;
    bool LevelsData::*phase;
    const char* levelKey;
    const char* muteKey;
    const char* nameKey;
    const char* phaseKey;
};

// Indexed by the Channel enum, so the rows must stay in the same order as the enum and m_channels.
// Output rows keep a mute key even though their mute pointer is null; onOutputMuteClicked sends
// with it.
const ChannelFields kFields[] = {
    {&LevelsData::input1LevelControl, &LevelsData::input1Mute, &LevelsData::input1Name, nullptr,
     "Input1LevelControl", "Input1Mute", "Input1Name", nullptr},
    {&LevelsData::input2LevelControl, &LevelsData::input2Mute, &LevelsData::input2Name, nullptr,
     "Input2LevelControl", "Input2Mute", "Input2Name", nullptr},
    {&LevelsData::output1LevelControl, nullptr, &LevelsData::output1Name, &LevelsData::output1PhaseToggle,
     "Output1LevelControl", "Output1Mute", "Output1Name", "Output1PhaseToggle"},
    {&LevelsData::output2LevelControl, nullptr, &LevelsData::output2Name, &LevelsData::output2PhaseToggle,
     "Output2LevelControl", "Output2Mute", "Output2Name", "Output2PhaseToggle"},
};

// Turns a table key into the QString form that the setSubject calls take.
QString key(const char* text)
{
    return QLatin1String(text);
}

} // namespace

LevelsUiController::LevelsUiController(Ui_MixerWindow* ui, LevelsData* data,
                                       OutputMuteToGroup outputMuteToGroup)
    : m_ui(ui)
    , m_levelsData(data)
    , m_outputMuteToGroup(std::move(outputMuteToGroup))
{
    // Same row order as kFields. Inputs get a null phase button, which the connect loop checks
    // before connecting.
    m_channels = {{
        {ui->input1LevelSlider, ui->input1LevelSpinBox, ui->input1MuteButton, ui->input1NameLineEdit,
         nullptr},
        {ui->input2LevelSlider, ui->input2LevelSpinBox, ui->input2MuteButton, ui->input2NameLineEdit,
         nullptr},
        {ui->output1LevelSlider, ui->output1LevelSpinBox, ui->output1MuteButton, ui->output1NameLineEdit,
         ui->output1PhaseToggleButton},
        {ui->output2LevelSlider, ui->output2LevelSpinBox, ui->output2MuteButton, ui->output2NameLineEdit,
         ui->output2PhaseToggleButton},
    }};

    // Each lambda captures its channel index, so one set of handlers serves all four channels. The
    // widget is the connection context, so a connection ends with its widget. valueChanged also
    // fires on programmatic setValue, which is why every show helper blocks signals.
    for (int i = 0; i < kChannelCount; ++i) {
        const ChannelWidgets& channel = m_channels[i];
        QObject::connect(channel.slider, &QSlider::valueChanged, channel.slider,
                         [this, i](int position) { onSliderMoved(i, position); });
        QObject::connect(channel.spinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged),
                         channel.spinBox, [this, i](double dB) { onSpinBoxChanged(i, dB); });
        QObject::connect(channel.muteButton, &QPushButton::clicked, channel.muteButton,
                         [this, i](bool checked) { onMuteClicked(i, checked); });
        QObject::connect(channel.nameEdit, &QLineEdit::editingFinished, channel.nameEdit,
                         [this, i] { onNameEdited(i); });
        if (channel.phaseButton)
            QObject::connect(channel.phaseButton, &QPushButton::clicked, channel.phaseButton,
                             [this, i](bool checked) { onPhaseClicked(i, checked); });
    }
    // clicked fires only on user action, not on setChecked, so refreshing these buttons never
    // re-enters the link handlers.
    QObject::connect(ui->inputLinkButton, &QPushButton::clicked, ui->inputLinkButton,
                     [this](bool checked) { onInputLinkClicked(checked); });
    QObject::connect(ui->outputLinkButton, &QPushButton::clicked, ui->outputLinkButton,
                     [this](bool checked) { onOutputLinkClicked(checked); });
}

void LevelsUiController::updateUi()
{
    for (int i = 0; i < kChannelCount; ++i)
        showSlider(i);
    for (int i = 0; i < kChannelCount; ++i)
        showSpinBox(i);
    // Input mutes come from the record; output mutes come from the mute controller's flags,
    // because the record has no output mute fields.
    showChecked(m_channels[kInput1].muteButton, m_levelsData->input1Mute);
    showChecked(m_channels[kInput2].muteButton, m_levelsData->input2Mute);
    showChecked(m_channels[kOutput1].muteButton, isOutput1Muted());
    showChecked(m_channels[kOutput2].muteButton, isOutput2Muted());
    for (int i = 0; i < kChannelCount; ++i) {
        QLineEdit* edit = m_channels[i].nameEdit;
        const QSignalBlocker blocker(edit);
        edit->setText(m_levelsData->*kFields[i].name);
    }
    showChecked(m_channels[kOutput1].phaseButton, m_levelsData->output1PhaseToggle);
    showChecked(m_channels[kOutput2].phaseButton, m_levelsData->output2PhaseToggle);
    onInputLinkChanged(isInputLinked());
    onOutputLinkChanged(isOutputLinked());
}

// The button shows isInputLinked() rather than the argument. While linked, input 2's level widgets
// are disabled, and input 1's level is copied through the listener path, so input 2's record and
// widgets change but nothing is sent.
void LevelsUiController::onInputLinkChanged(bool linked)
{
    showChecked(m_ui->inputLinkButton, isInputLinked());
    m_channels[kInput2].spinBox->setEnabled(!linked);
    m_channels[kInput2].slider->setEnabled(!linked);
    if (linked)
        onInput2LevelControlChanged(m_levelsData->input1LevelControl);
}

// Same as the input link, but it also locks output 2's phase button and filter widget and copies
// output 1's phase along with its level.
void LevelsUiController::onOutputLinkChanged(bool linked)
{
    showChecked(m_ui->outputLinkButton, isOutputLinked());
    m_channels[kOutput2].spinBox->setEnabled(!linked);
    m_channels[kOutput2].slider->setEnabled(!linked);
    m_channels[kOutput2].phaseButton->setEnabled(!linked);
    m_ui->output2FilterWidget->setEnabled(!linked);
    if (linked) {
        onOutput2LevelControlChanged(m_levelsData->output1LevelControl);
        onOutput2PhaseToggleChanged(m_levelsData->output1PhaseToggle);
    }
}

// The argument is ignored and the flag is read again, so the button always matches the controller.
void LevelsUiController::onOutput1MuteChanged(bool)
{
    showChecked(m_channels[kOutput1].muteButton, isOutput1Muted());
}

void LevelsUiController::onOutput2MuteChanged(bool)
{
    showChecked(m_channels[kOutput2].muteButton, isOutput2Muted());
}

// Also used for the link copy in onLevelEdited; both level widgets are refreshed.
void LevelsUiController::setLevel(int channel, double dB)
{
    m_levelsData->*kFields[channel].level = dB;
    showSlider(channel);
    showSpinBox(channel);
}

void LevelsUiController::setInputMute(int channel, bool muted)
{
    m_levelsData->*kFields[channel].mute = muted;
    showChecked(m_channels[channel].muteButton, muted);
}

void LevelsUiController::setName(int channel, const QString& name)
{
    m_levelsData->*kFields[channel].name = name;
    QLineEdit* edit = m_channels[channel].nameEdit;
    const QSignalBlocker blocker(edit);
    edit->setText(name);
}

void LevelsUiController::setPhase(int channel, bool inverted)
{
    m_levelsData->*kFields[channel].phase = inverted;
    showChecked(m_channels[channel].phaseButton, inverted);
}

// Only the spin box is refreshed, because the slider already shows the new position.
void LevelsUiController::onSliderMoved(int channel, int position)
{
    m_levelsData->*kFields[channel].level = position / kLevelScale;
    showSpinBox(channel);
    onLevelEdited(channel);
}

void LevelsUiController::onSpinBoxChanged(int channel, double dB)
{
    m_levelsData->*kFields[channel].level = dB;
    showSlider(channel);
    onLevelEdited(channel);
}

// Sends the channel's own key, then mirrors it only when channel 1 of a linked pair was edited;
// channel 2's widgets are disabled while linked. Example: output link on and output 1 set to -3 dB
// sends Output1LevelControl -3, sets output 2 to -3 in the record and widgets, then sends
// Output2LevelControl -3.
void LevelsUiController::onLevelEdited(int channel)
{
    setSubjectFloat(key(kFields[channel].levelKey), float(m_levelsData->*kFields[channel].level));
    int follower = -1;
    if (channel == kInput1 && isInputLinked())
        follower = kInput2;
    else if (channel == kOutput1 && isOutputLinked())
        follower = kOutput2;
    if (follower < 0)
        return;
    setLevel(follower, m_levelsData->*kFields[channel].level);
    setSubjectFloat(key(kFields[follower].levelKey), float(m_levelsData->*kFields[follower].level));
}

// Output mutes bypass the record and go to the mute controller.
void LevelsUiController::onMuteClicked(int channel, bool checked)
{
    if (channel == kOutput1 || channel == kOutput2) {
        onOutputMuteClicked(channel == kOutput1 ? 1 : 2, checked);
        return;
    }
    m_levelsData->*kFields[channel].mute = checked;
    setSubjectUInt(key(kFields[channel].muteKey), checked ? 1u : 0u);
}

// The sent value is read back from the controller's flag rather than taken from checked. Without a
// controller the flag may not match the button. The group callback still receives the clicked
// state.
void LevelsUiController::onOutputMuteClicked(int output, bool checked)
{
    if (outputMuteController) {
        if (output == 1)
            outputMuteController->setOutput1Muted(checked);
        else
            outputMuteController->setOutput2Muted(checked);
    } else {
        qCDebug(lcSections) << "LevelsUiController: no output mute controller";
    }
    const bool muted = output == 1 ? isOutput1Muted() : isOutput2Muted();
    setSubjectUInt(key(kFields[output == 1 ? kOutput1 : kOutput2].muteKey), muted ? 1u : 0u);
    if (m_outputMuteToGroup)
        m_outputMuteToGroup(output, checked);
}

// editingFinished fires on Return or loss of focus, so the name is stored and sent even when it is
// unchanged.
void LevelsUiController::onNameEdited(int channel)
{
    const QString text = m_channels[channel].nameEdit->text();
    m_levelsData->*kFields[channel].name = text;
    setSubjectString(key(kFields[channel].nameKey), text);
}

// While outputs are linked, an output 1 phase click updates output 2 through the listener path,
// then sends output 2's key itself.
void LevelsUiController::onPhaseClicked(int channel, bool checked)
{
    m_levelsData->*kFields[channel].phase = checked;
    setSubjectUInt(key(kFields[channel].phaseKey), checked ? 1u : 0u);
    if (channel != kOutput1 || !isOutputLinked())
        return;
    onOutput2PhaseToggleChanged(checked);
    setSubjectUInt(key(kFields[kOutput2].phaseKey), checked ? 1u : 0u);
}

// Confirmation is asked only when turning the link on. If it is declined, the click has already
// toggled the button, so the button is reset to the current link state.
void LevelsUiController::onInputLinkClicked(bool checked)
{
    if (checked && !confirmLink(0)) {
        showChecked(m_ui->inputLinkButton, isInputLinked());
        return;
    }
    if (linkController)
        linkController->setInputLinked(checked);
    else
        qCDebug(lcSections) << "LevelsUiController: no link controller";
    // The value sent is read back from the link state, not taken from checked.
    setSubjectUInt(QStringLiteral("InputLink"), isInputLinked() ? 1u : 0u);
}

void LevelsUiController::onOutputLinkClicked(bool checked)
{
    if (checked && !confirmLink(1)) {
        showChecked(m_ui->outputLinkButton, isOutputLinked());
        return;
    }
    if (linkController)
        linkController->setOutputLinked(checked);
    else
        qCDebug(lcSections) << "LevelsUiController: no link controller";
    setSubjectUInt(QStringLiteral("OutputLink"), isOutputLinked() ? 1u : 0u);
}

// exec() blocks until the modal dialog closes; only an accepted dialog confirms the link.
bool LevelsUiController::confirmLink(int direction)
{
    LinkAlertDialog dialog(nullptr);
    dialog.setDirection(direction);
    dialog.setModal(true);
    return dialog.exec() == QDialog::Accepted;
}

// Blocking signals keeps this refresh from re-entering onSliderMoved and sending the level again.
void LevelsUiController::showSlider(int channel)
{
    QSlider* slider = m_channels[channel].slider;
    const QSignalBlocker blocker(slider);
    slider->setValue(valuescale::linearPosition(m_levelsData->*kFields[channel].level, kLevelScale));
}

void LevelsUiController::showSpinBox(int channel)
{
    QDoubleSpinBox* spinBox = m_channels[channel].spinBox;
    const QSignalBlocker blocker(spinBox);
    spinBox->setValue(m_levelsData->*kFields[channel].level);
}

// Blocking signals keeps a refresh from counting as a user change.
void LevelsUiController::showChecked(QPushButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}
