#include "mainwindow/widgets/DeviceWidget.h"

#include "mainwindow/widgets/Logging.h"
#include "mainwindow/widgets/QAudioLevel.h"
#include "protocol/ICmdSender.h"
#include "store/AccessRights.h"
#include "store/RegExps.h"
#include "units/Device.h"

#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int kOutput1Level = 10;
constexpr int kOutput2Level = 11;
constexpr float kMeterMinimum = -40.0f;
constexpr float kMeterMaximum = 0.0f;
constexpr int kNameMaxLength = 15;

// The area over the labels and meters that takes their clicks. It is invisible, so it
// paints nothing: a styled button would cover what lies below, and every meter tick
// below it would repaint it.
class ClickArea : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {}
};

DeviceWidget::MixerOpener& mixerOpener()
{
    static DeviceWidget::MixerOpener opener;
    return opener;
}

template <typename W>
W* place(W* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setFixedSize(width, height);
    widget->move(x, y);
    return widget;
}

// Flat image button that draws only its picture, also when checked or pressed.
void makeImageButton(QPushButton* button, const QIcon& icon, const QSize& iconSize)
{
    button->setIcon(icon);
    button->setIconSize(iconSize);
    button->setFlat(true);
    button->setAutoFillBackground(true);
    button->setStyleSheet(QStringLiteral("background:transparent; border:none"));
}

// Built once and shared by all tiles, so the pictures are decoded once, not on every
// refresh of every tile.
const QIcon& mixerIcon(bool online)
{
    static const QIcon icons[2] = {
        [] {
            QIcon icon;
            icon.addFile(QStringLiteral(":/images/mixerOff.png"), QSize(53, 52), QIcon::Normal, QIcon::On);
            return icon;
        }(),
        [] {
            QIcon icon;
            icon.addFile(QStringLiteral(":/images/mixerOn.png"), QSize(53, 52), QIcon::Normal, QIcon::On);
            return icon;
        }()};
    return icons[online ? 1 : 0];
}

// Announcements refresh every tile once a second: a text that stays the same must
// not cost a layout or a repaint.
void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

DeviceWidget::DeviceWidget(Device* device, QWidget* parent)
    : QWidget(parent)
    , m_device(device)
{
    setFixedSize(440, 74);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setAttribute(Qt::WA_StaticContents);

    m_backgroundLabel = place(new QLabel(this), "backgroundLabel", -5, 0, 440, 75);
    static const QPixmap background(QStringLiteral(":/images/unitBackground.png"));
    m_backgroundLabel->setPixmap(background);
    m_backgroundLabel->setScaledContents(true);

    m_muteButton = place(new QPushButton(this), "muteButton", 6, 12, 50, 50);
    m_muteButton->setCheckable(true);
    static const QIcon muteIcon = [] {
        QIcon icon;
        icon.addFile(QStringLiteral(":/images/globalMuteOff.png"), QSize(55, 54), QIcon::Normal, QIcon::Off);
        icon.addFile(QStringLiteral(":/images/globalMuteOn.png"), QSize(57, 56), QIcon::Normal, QIcon::On);
        return icon;
    }();
    makeImageButton(m_muteButton, muteIcon, QSize(55, 54));

    m_logoButton = place(new QPushButton(this), "logoButton", 59, 37, 160, 30);
    static const QIcon logoIcon = [] {
        QIcon icon;
        icon.addFile(QStringLiteral(":/images/unitLogol.png"), QSize(165, 26), QIcon::Normal, QIcon::Off);
        icon.addFile(QStringLiteral(":/images/unitLogol.png"), QSize(165, 26), QIcon::Normal, QIcon::On);
        return icon;
    }();
    makeImageButton(m_logoButton, logoIcon, QSize(165, 26));

    m_stateLabel = place(new QLabel(this), "stateLabel", 226, 12, 100, 15);
    m_stateLabel->setStyleSheet(QStringLiteral("background: black"));
    m_stateLabel->setAlignment(Qt::AlignCenter);

    m_addressLabel = place(new QLabel(m_device->info().ip, this), "addressLabel", 226, 32, 100, 15);
    m_addressLabel->setStyleSheet(QStringLiteral("background: black; color: white;"));
    m_addressLabel->setAlignment(Qt::AlignCenter);

    m_modeLabel = place(new QLabel(this), "modeLabel", 226, 52, 100, 15);
    m_modeLabel->setStyleSheet(QStringLiteral("background: black; color: white;"));
    m_modeLabel->setAlignment(Qt::AlignCenter);

    m_leftMeter = place(new QAudioLevel(this), "leftMeter", 333, 17, 18, 45);
    m_leftMeter->setRange(kMeterMinimum, kMeterMaximum);
    m_rightMeter = place(new QAudioLevel(this), "rightMeter", 354, 17, 18, 45);
    m_rightMeter->setRange(kMeterMinimum, kMeterMaximum);

    // Lies above the logo, the labels and the meters, so a click on them lands here.
    m_clickArea = place(new ClickArea(this), "clickArea", 56, 12, 330, 50);
    m_clickArea->setStyleSheet(QStringLiteral("background:transparent"));

    m_nameEdit = place(new QLineEdit(this), "nameEdit", 61, 15, 160, 20);
    m_nameEdit->setMaxLength(kNameMaxLength);
    m_nameEdit->setStyleSheet(QStringLiteral("background:white"));
    m_nameEdit->setAlignment(Qt::AlignCenter);
    m_nameEdit->setValidator(new QRegularExpressionValidator(textRegExp, m_nameEdit));

    m_mixerButton = place(new QPushButton(this), "mixerButton", 378, 12, 50, 50);
    makeImageButton(m_mixerButton, mixerIcon(false), QSize(53, 52));
    m_mixerIconOnline = 0;
    m_mixerButton->setEnabled(false);

    connect(m_muteButton, &QPushButton::toggled, this, &DeviceWidget::onMuteToggled);
    connect(m_clickArea, &QPushButton::clicked, m_clickArea,
            [this](bool checked) { onClickAreaClicked(checked); });
    m_mixerButtonConnection =
        connect(m_mixerButton, &QPushButton::clicked, m_mixerButton, [this] { onMixerButtonClicked(); });
    m_nameEditConnection =
        connect(m_nameEdit, &QLineEdit::editingFinished, m_nameEdit, [this] { onNameEditingFinished(); });
}

DeviceWidget::~DeviceWidget()
{
    // The children outlive this part of the tile: a name edit that loses its focus while
    // it is deleted finishes its edit, which must not reach the tile any more.
    disconnect(m_mixerButtonConnection);
    disconnect(m_nameEditConnection);
}

void DeviceWidget::setMixerOpener(MixerOpener opener)
{
    mixerOpener() = std::move(opener);
}

void DeviceWidget::refresh()
{
    const DeviceInfo& info = m_device->info();
    const DeviceStatus& status = m_device->status();
    // Announcements refresh the tile every second: never under the user's typing.
    if (!m_nameEdit->hasFocus() && !m_nameEdit->isModified() && m_nameEdit->text() != info.name)
        m_nameEdit->setText(info.name);

    if (!status.online)
        setTextIfChanged(m_stateLabel, QStringLiteral("<font color='red'>OFFLINE</font>"));
    else if (status.isPowerOff)
        setTextIfChanged(m_stateLabel, QStringLiteral("<font color='red'>StandBy</font>"));
    else
        setTextIfChanged(m_stateLabel, QStringLiteral("<font color='cyan'>ONLINE</font>"));

    setTextIfChanged(m_addressLabel,
                     status.online ? info.ip : QStringLiteral("<font color='white'>Offline</font>"));
    setTextIfChanged(m_modeLabel, info.mode ? QStringLiteral("<font color='cyan'>STEREO</font>")
                                            : QStringLiteral("<font color='cyan'>2-WAY</font>"));

    // Showing the unit's mutes never sends them back.
    const bool blocked = m_muteButton->blockSignals(true);
    m_muteButton->setChecked(status.isFullyMuted());
    m_muteButton->blockSignals(blocked);

    if (m_mixerIconOnline != int(status.online)) {
        m_mixerIconOnline = int(status.online);
        m_mixerButton->setIcon(mixerIcon(status.online));
    }
    m_mixerButton->setEnabled(status.online);

    AccessRights rights;
    rights.setRights(AccessRights::select(status.locked, status.currentModeType, status.lockedAccessRights,
                                          status.userAccessRights, status.adminAccessRights,
                                          AccessRights::AllRights));
    m_nameEdit->setEnabled(rights.canChangeUnitName());
}

void DeviceWidget::updateLevels()
{
    const DeviceGainLevels& levels = m_device->status().levels;
    m_leftMeter->setLevel(levels.levels[kOutput1Level]);
    m_rightMeter->setLevel(levels.levels[kOutput2Level]);
}

void DeviceWidget::onMuteToggled(bool muted)
{
    // The status announcement may reach this tile again; work on the unit only.
    m_device->setOutputsMuted(muted);
}

void DeviceWidget::onClickAreaClicked(bool checked)
{
    m_device->cmdSender()->sendClickCommand(checked);
}

void DeviceWidget::onMixerButtonClicked()
{
    // The opener may take the main window away; touch nothing of the tile after it.
    Device* device = m_device;
    const MixerOpener opener = mixerOpener();
    if (!opener) {
        qCDebug(lcTiles) << "DeviceWidget::onMixerButtonClicked(): no mixer window to open for"
                         << device->info().mac;
        return;
    }
    opener(device);
}

void DeviceWidget::onNameEditingFinished()
{
    Device* device = m_device;
    const QString name = m_nameEdit->text();
    // Only typing renames: a longer name than the edit holds shows cut, and merely
    // leaving the edit must not cut the unit's name.
    if (!m_nameEdit->isModified() || name == device->info().name)
        return;
    m_nameEdit->setModified(false);
    device->rename(name);
}
