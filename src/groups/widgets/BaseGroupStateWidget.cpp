/*
 * Builds the group header strip from labels and image buttons placed at fixed pixel positions,
 * then fills it from the group's counts. refresh reads the counts once and sets the power and mute
 * buttons without emitting signals, so redrawing never sends commands back to the units.
 * scheduleRefresh merges many change notices into one queued refresh. The mute and power toggles
 * walk the group's units and set each one. Power-off first asks for confirmation in a modal
 * dialog, then refreshes so the button matches the units again. Until setGroup gives a group,
 * refresh and both toggles return at once.
 */
#include "groups/widgets/BaseGroupStateWidget.h"

#include "groups/model/Group.h"
#include "groups/widgets/PowerOffDialog.h"
#include "units/Device.h"

#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// Shared by every caption and count label, so all counts look the same.
const char kCountStyle[] = "background:transparent; color: gray";

// No layout is used: x and y are pixel coordinates inside the 890 x 70 strip, and the size is
// fixed.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const char* style, int x, int y,
                 int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QLatin1String(style));
    label->setFixedSize(width, height);
    label->move(x, y);
    return label;
}

// The off image shows while the button is unchecked and the on image while it is checked. The
// power button passes its pair inverted (powerOn when unchecked), because checked means powered
// off.
QIcon twoStateIcon(const QString& off, const QString& on)
{
    QIcon icon;
    icon.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    return icon;
}

// A label given the same text again still lays out and repaints.
void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void setCheckedSilently(QPushButton* button, bool checked)
{
    // Without blocking, setChecked would emit toggled and run the mute or power handler, muting
    // every unit or opening the power-off dialog. The earlier blocking state is restored rather
    // than cleared, so a caller that had already blocked the button keeps it blocked.
    const bool blocked = button->blockSignals(true);
    button->setChecked(checked);
    button->blockSignals(blocked);
}

} // namespace

BaseGroupStateWidget::BaseGroupStateWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(890, 70);
    // A plain QWidget subclass paints a style sheet background only with this attribute set;
    // without it the background image would not appear.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget {background-image: url(:/images/groupwidgetBackground.png); "
                                 "background-repeat: no-repeat;}"));

    m_nameLabel = addLabel(this, "nameLabel", QString(), "background:white", 70, 13, 200, 20);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    // Group names are user text, never markup.
    m_nameLabel->setTextFormat(Qt::PlainText);
    // Filled only by setGroup; refresh never changes it.
    m_captionLabel = addLabel(this, "captionLabel", QString(), kCountStyle, 70, 44, 200, 10);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    addLabel(this, "membersCaptionLabel", QStringLiteral("MEMBERS:"), kCountStyle, 300, 10, 80, 10);
    // Wide enough for "1024 (1023 offline)", up to the power button.
    m_membersCountLabel =
        addLabel(this, "membersCountLabel", QStringLiteral("0"), kCountStyle, 380, 10, 190, 10);
    addLabel(this, "mutedCaptionLabel", QStringLiteral("MUTED:"), kCountStyle, 300, 27, 60, 10);
    m_mutedCountLabel = addLabel(this, "mutedCountLabel", QStringLiteral("0"), kCountStyle, 380, 27, 80, 10);
    addLabel(this, "offCaptionLabel", QStringLiteral("OFF:"), kCountStyle, 300, 44, 60, 10);
    m_offCountLabel = addLabel(this, "offCountLabel", QStringLiteral("0"), kCountStyle, 380, 44, 80, 10);

    m_muteButton = addButton("muteButton", 650, 10);
    m_muteButton->setCheckable(true);
    m_muteButton->setIcon(twoStateIcon(QStringLiteral(":/images/globalMuteOff.png"),
                                       QStringLiteral(":/images/globalMuteOn.png")));

    m_powerButton = addButton("powerButton", 580, 10);
    m_powerButton->setCheckable(true);
    m_powerButton->setIcon(
        twoStateIcon(QStringLiteral(":/images/powerOn.png"), QStringLiteral(":/images/powerOff.png")));

    m_dropdownButton = addButton("dropdownButton", 830, 10);
    m_dropdownButton->setCheckable(true);
    m_dropdownButton->setIcon(
        twoStateIcon(QStringLiteral(":/images/dropdownOff.png"), QStringLiteral(":/images/dropdownOn.png")));

    // The drop-down button uses clicked, not toggled, so setExpanded's own setChecked does not
    // emit dropdownButtonToggled again. Mute and power use toggled, which is why refresh has to
    // set them silently.
    connect(m_dropdownButton, &QPushButton::clicked, this, &BaseGroupStateWidget::onDropdownButtonClicked);
    connect(m_muteButton, &QPushButton::toggled, this, &BaseGroupStateWidget::onMuteButtonToggled);
    connect(m_powerButton, &QPushButton::toggled, this, &BaseGroupStateWidget::onPowerButtonToggled);
}

QPushButton* BaseGroupStateWidget::addButton(const char* name, int x, int y)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setAutoFillBackground(true);
    button->setIconSize(QSize(55, 54));
    // No border: a checked flat button would draw a sunken panel behind its picture.
    button->setStyleSheet(QStringLiteral("background:transparent; border:none"));
    button->setFixedSize(50, 50);
    button->move(x, y);
    return button;
}

void BaseGroupStateWidget::setGroup(Group* group)
{
    m_group = group;
    m_captionLabel->setText(group ? group->caption() : QString());
    refresh();
}

void BaseGroupStateWidget::refresh()
{
    // Cleared first, so a queued call that runs after this direct refresh finds the flag false and
    // does nothing.
    m_refreshScheduled = false;
    if (!m_group)
        return;
    const Group& group = *m_group;
    const Group::Counts counts = group.counts();
    // With no unit shown the buttons keep whatever the user last set.
    if (counts.shown > 0) {
        // Checked only when every shown unit matches. For example, with 4 shown and 4 powered off
        // the button is checked; with 3 powered off it is unchecked.
        setCheckedSilently(m_powerButton, counts.poweredOff == counts.shown);
        setCheckedSilently(m_muteButton, counts.muted == counts.shown);
    }

    QString name = group.data().name;
    // Only the group with exactly this name gets the online count. With 12 online the name reads
    // "All Units ( 12 units online)".
    if (name == QLatin1String("All Units"))
        name += QStringLiteral(" ( %1 units online)").arg(counts.online);
    setTextIfChanged(m_nameLabel, name);

    QString members = QString::number(counts.shown);
    // For example, 10 shown and 7 online gives "10 (3 offline)". With none offline, only the
    // number shows.
    const int offline = counts.shown - counts.online;
    if (offline > 0)
        members += QStringLiteral(" (%1 offline)").arg(offline);
    setTextIfChanged(m_membersCountLabel, members);
    setTextIfChanged(m_mutedCountLabel, QString::number(counts.muted));
    setTextIfChanged(m_offCountLabel, QString::number(counts.poweredOff));
}

void BaseGroupStateWidget::scheduleRefresh()
{
    // A refresh is already queued for this turn, so this change is covered by it.
    if (m_refreshScheduled)
        return;
    m_refreshScheduled = true;
    // A posted call, not a zero timer: starting a timer walks the sorted list of every
    // timer of the program, and every unit's link keeps two.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_refreshScheduled)
                refresh();
        },
        Qt::QueuedConnection);
}

void BaseGroupStateWidget::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // The button emits toggled here but not clicked, so nothing else runs.
    m_dropdownButton->setChecked(expanded);
}

void BaseGroupStateWidget::onDropdownButtonClicked(bool checked)
{
    // The button has already changed its own check state. This stores the flag that the panel
    // reads when it handles the signal.
    setExpanded(checked);
    emit dropdownButtonToggled();
}

void BaseGroupStateWidget::onMuteButtonToggled(bool muted)
{
    if (!m_group)
        return;
    // Hidden units too; every announcement refreshes this header through the main window.
    const QList<Device*> units = m_group->devices();
    // Each unit is set on its own; if one fails, the others are not undone.
    for (Device* device : units)
        device->setOutputsMuted(muted);
}

void BaseGroupStateWidget::onPowerButtonToggled(bool powerOff)
{
    if (!m_group)
        return;
    // Checked means the user asks for power-off. Unchecking powers the units on without any
    // confirmation.
    if (powerOff) {
        // exec runs a nested event loop and blocks until the user answers.
        PowerOffDialog dialog;
        if (dialog.exec() == QDialog::Accepted)
            setPowerOff(true);
    } else {
        setPowerOff(false);
    }
    // Puts the button back to the units' state after a refused power-off.
    refresh();
}

void BaseGroupStateWidget::setPowerOff(bool powerOff)
{
    const QList<Device*> units = m_group->devices();
    for (Device* device : units)
        device->setPoweredOff(powerOff);
}
