/*
 * Keeps the eight input strips, made of a level slider, a level spin box, a mute button and a name
 * edit, in step with an InputMixerData record. kFields gives each strip index its record fields
 * and store keys, in the same order as m_strips. A user edit writes the record, mirrors the value
 * into the strip's other level widget and sends it to the store. The public setters write the
 * record and the widgets but send nothing. Widget updates run under QSignalBlocker, so showing a
 * value never triggers a handler.
 */
#include "sections/InputUiController.h"

#include "sections/Logging.h"
#include "sections/ValueScales.h"
#include "sections/data/InputMixerData.h"
#include "store/RegExps.h"
#include "store/SubjectSetters.h"

#include "ui_MixerWindow.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// Levels sit on the sliders in hundredths of a dB.
constexpr double kLevelScale = 100.0;

// Record fields and keys of one route, in the order of the strips.
struct StripFields
{
    // Member pointers, so that one code path reads and writes any strip's fields through
    // m_inputMixerData.
    double InputMixerData::*level;
    bool InputMixerData::*mute;
    QString InputMixerData::*name;
    const char* levelKey;
    const char* muteKey;
    const char* nameKey;
};

// Indexed by strip. Pairs of consecutive entries belong to the same source, which inputOneStrip
// and otherInputStrip rely on.
const StripFields kFields[] = {
    {&InputMixerData::analog1LevelControl1, &InputMixerData::analog1Mute1,
     &InputMixerData::analog1Channel1Name, "Analog1LevelControl1", "Analog1Mute1", "Analog1Channel1Name"},
    {&InputMixerData::analog1LevelControl2, &InputMixerData::analog1Mute2,
     &InputMixerData::analog1Channel2Name, "Analog1LevelControl2", "Analog1Mute2", "Analog1Channel2Name"},
    {&InputMixerData::analog2LevelControl1, &InputMixerData::analog2Mute1,
     &InputMixerData::analog2Channel1Name, "Analog2LevelControl1", "Analog2Mute1", "Analog2Channel1Name"},
    {&InputMixerData::analog2LevelControl2, &InputMixerData::analog2Mute2,
     &InputMixerData::analog2Channel2Name, "Analog2LevelControl2", "Analog2Mute2", "Analog2Channel2Name"},
    {&InputMixerData::aes1LevelControl1, &InputMixerData::aes1Mute1, &InputMixerData::aes1Channel1Name,
     "Aes1LevelControl1", "Aes1Mute1", "Aes1Channel1Name"},
    {&InputMixerData::aes1LevelControl2, &InputMixerData::aes1Mute2, &InputMixerData::aes1Channel2Name,
     "Aes1LevelControl2", "Aes1Mute2", "Aes1Channel2Name"},
    {&InputMixerData::aes2LevelControl1, &InputMixerData::aes2Mute1, &InputMixerData::aes2Channel1Name,
     "Aes2LevelControl1", "Aes2Mute1", "Aes2Channel1Name"},
    {&InputMixerData::aes2LevelControl2, &InputMixerData::aes2Mute2, &InputMixerData::aes2Channel2Name,
     "Aes2LevelControl2", "Aes2Mute2", "Aes2Channel2Name"},
};

// The strips come in pairs of one source: input 1 at an even index, input 2 after it.
int inputOneStrip(int strip)
{
    // Clears the low bit: strip 5 gives 4, and strip 4 stays 4.
    return strip & ~1;
}

int otherInputStrip(int strip)
{
    // Flips the low bit: 4 gives 5, and 5 gives 4.
    return strip ^ 1;
}

} // namespace

InputUiController::InputUiController(Ui_MixerWindow* ui, InputMixerData* data)
    : m_inputMixerData(data)
{
    // Must follow the order of kFields, because both are indexed by the same strip number.
    m_strips = {{
        {ui->analog1LevelSlider1, ui->analog1LevelSpinBox1, ui->analog1MuteButton1, ui->analog1NameLineEdit1},
        {ui->analog1LevelSlider2, ui->analog1LevelSpinBox2, ui->analog1MuteButton2, ui->analog1NameLineEdit2},
        {ui->analog2LevelSlider1, ui->analog2LevelSpinBox1, ui->analog2MuteButton1, ui->analog2NameLineEdit1},
        {ui->analog2LevelSlider2, ui->analog2LevelSpinBox2, ui->analog2MuteButton2, ui->analog2NameLineEdit2},
        {ui->aes1LevelSlider1, ui->aes1LevelSpinBox1, ui->aes1MuteButton1, ui->aes1NameLineEdit1},
        {ui->aes1LevelSlider2, ui->aes1LevelSpinBox2, ui->aes1MuteButton2, ui->aes1NameLineEdit2},
        {ui->aes2LevelSlider1, ui->aes2LevelSpinBox1, ui->aes2MuteButton1, ui->aes2NameLineEdit1},
        {ui->aes2LevelSlider2, ui->aes2LevelSpinBox2, ui->aes2MuteButton2, ui->aes2NameLineEdit2},
    }};

    for (int i = 0; i < kStripCount; ++i) {
        const Strip& strip = m_strips[i];
        // The validator is parented to the edit, which owns it.
        strip.nameEdit->setValidator(new QRegularExpressionValidator(textRegExp, strip.nameEdit));
        // Each widget is the context of its own connection, so the connection ends when the widget
        // is destroyed; the lambda captures the strip index.
        QObject::connect(strip.slider, &QSlider::valueChanged, strip.slider,
                         [this, i](int position) { onSliderMoved(i, position); });
        QObject::connect(strip.spinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), strip.spinBox,
                         [this, i](double dB) { onSpinBoxChanged(i, dB); });
        QObject::connect(strip.muteButton, &QPushButton::clicked, strip.muteButton,
                         [this, i](bool checked) { onMuteClicked(i, checked); });
        QObject::connect(strip.nameEdit, &QLineEdit::editingFinished, strip.nameEdit,
                         [this, i] { onNameEdited(i); });
    }
}

void InputUiController::updateUi()
{
    for (int i = 0; i < kStripCount; ++i)
        showSlider(i);
    for (int i = 0; i < kStripCount; ++i)
        showSpinBox(i);
    for (int i = 0; i < kStripCount; ++i)
        showMute(i);
    for (int i = 0; i < kStripCount; ++i)
        showName(i);
}

void InputUiController::setLevel(int strip, double dB)
{
    // Called from outside: updates the record and both widgets, but sends nothing to the store.
    m_inputMixerData->*kFields[strip].level = dB;
    showSlider(strip);
    showSpinBox(strip);
}

void InputUiController::setMute(int strip, bool muted)
{
    m_inputMixerData->*kFields[strip].mute = muted;
    showMute(strip);
}

void InputUiController::setName(int strip, const QString& name)
{
    m_inputMixerData->*kFields[strip].name = name;
    showName(strip);
}

void InputUiController::onSliderMoved(int strip, int position)
{
    // Slider positions are hundredths of a dB, so 350 becomes 3.5 dB. The slider itself is not
    // reset, only the spin box.
    m_inputMixerData->*kFields[strip].level = position / kLevelScale;
    showSpinBox(strip);
    sendLevel(strip);
}

void InputUiController::onSpinBoxChanged(int strip, double dB)
{
    // The spin box value is stored as it is, and the slider is moved to match.
    m_inputMixerData->*kFields[strip].level = dB;
    showSlider(strip);
    sendLevel(strip);
}

void InputUiController::onMuteClicked(int strip, bool checked)
{
    m_inputMixerData->*kFields[strip].mute = checked;
    // The button's own checked state already shows the change; only the record and the store are
    // updated, the store as 1 or 0.
    setSubjectUInt(QLatin1String(kFields[strip].muteKey), checked ? 1u : 0u);
}

void InputUiController::onNameEdited(int strip)
{
    const QString text = m_strips[strip].nameEdit->text();
    if (strip == 0)
        qCDebug(lcSections).noquote() << "InputUiController::editingFinished()" << text;
    // Both inputs of a source carry the same channel name.
    const int other = otherInputStrip(strip);
    // Strip 3, for example, also writes strip 2's name and redraws strip 2's edit; the edited
    // strip's own text is already shown.
    m_inputMixerData->*kFields[strip].name = text;
    m_inputMixerData->*kFields[other].name = text;
    showName(other);
    const int first = inputOneStrip(strip);
    // Both keys of the pair are sent, starting from the even strip, whichever strip was edited.
    setSubjectString(QLatin1String(kFields[first].nameKey), text);
    setSubjectString(QLatin1String(kFields[first + 1].nameKey), text);
}

void InputUiController::showSlider(int strip)
{
    QSlider* slider = m_strips[strip].slider;
    // The blocker keeps setValue from emitting valueChanged, which would otherwise run
    // onSliderMoved and send the level back.
    const QSignalBlocker blocker(slider);
    slider->setValue(valuescale::linearPosition(m_inputMixerData->*kFields[strip].level, kLevelScale));
}

void InputUiController::showSpinBox(int strip)
{
    QDoubleSpinBox* spinBox = m_strips[strip].spinBox;
    const QSignalBlocker blocker(spinBox);
    spinBox->setValue(m_inputMixerData->*kFields[strip].level);
}

void InputUiController::showMute(int strip)
{
    QPushButton* button = m_strips[strip].muteButton;
    const QSignalBlocker blocker(button);
    button->setChecked(m_inputMixerData->*kFields[strip].mute);
}

void InputUiController::showName(int strip)
{
    QLineEdit* edit = m_strips[strip].nameEdit;
    const QSignalBlocker blocker(edit);
    edit->setText(m_inputMixerData->*kFields[strip].name);
}

void InputUiController::sendLevel(int strip)
{
    // The record holds a double, but the store receives it as a float.
    setSubjectFloat(QLatin1String(kFields[strip].levelKey), float(m_inputMixerData->*kFields[strip].level));
}
