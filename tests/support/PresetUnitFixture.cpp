/*
 * Connects a Device of the fixture's own DeviceManager to a SimulatedUnit, and answers the modal
 * windows that a preset workflow opens. start must succeed before frameLog is read; it waits for
 * the connection, the first frames and the online status, then clears the frames. frameLog turns
 * frames into short lines, with a position for some control codes. ModalAnswerer keeps no record
 * of handled windows and acts on every tick where a modal window other than a progress dialog is
 * visible.
 */
#include "PresetUnitFixture.h"

#include "units/Device.h"
#include "units/NetworkController.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

namespace zortest {

bool PresetUnitFixture::start(const QString& mac, quint16 deviceType)
{
    if (!unit.listen())
        return false;
    DeviceInfo info;
    info.mac = mac;
    info.name = QStringLiteral("Sim");
    info.ip = SimulatedUnit::address();
    info.port = unit.port();
    info.deviceType = deviceType;
    // Uses the fixture's manager, not the global instance, so the device stays with this fixture.
    device = manager.addDevice(info);
    // Only the heartbeat is pushed out; the receive timeout keeps its default.
    device->networkController()->setHeartbeatInterval(600000);
    device->connectIfUnconnected();
    if (!unit.waitForConnected() || !unit.waitForFrames(12) ||
        !QTest::qWaitFor([this]() { return device->status().online; }, 5000))
        return false;
    unit.clearReceived();
    return true;
}

QStringList PresetUnitFixture::frameLog() const
{
    QStringList lines;
    for (const SimulatedFrame& frame : unit.frames()) {
        if (frame.frameType == 2) {
            lines << QStringLiteral("get ") + QString::fromLatin1(frame.uidBytes().toHex());
            continue;
        }
        if (frame.frameType != 3) {
            lines << QStringLiteral("type %1").arg(frame.frameType);
            continue;
        }
        const quint16 code = frame.controlCode();
        const QByteArray payload = frame.controlPayload();
        QString line = QString::number(code);
        // Codes 3 and 4 with at least 4 payload bytes show the first little-endian int32, for
        // example 05 00 00 00 gives "3 @5".
        if ((code == 3 || code == 4) && payload.size() >= 4)
            line += QStringLiteral(" @%1").arg(qFromLittleEndian<qint32>(payload.constData()));
        else if (code == 20 && payload.size() >= 24)
            line += QStringLiteral(" @%1").arg(qFromLittleEndian<qint32>(payload.constData() + 20));
        lines << line;
    }
    return lines;
}

ModalAnswerer::ModalAnswerer(QList<int> answers)
    : m_answers(std::move(answers))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start(10);
}

void ModalAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog*>(modal))
        return;
    // A progress snapshot is taken only on ticks where another window is modal, right before that
    // window is answered.
    const auto progress = qApp->topLevelWidgets();
    for (QWidget* widget : progress) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            progressSeen << QStringLiteral("%1/%2 %3")
                                .arg(dialog->value())
                                .arg(dialog->maximum())
                                .arg(dialog->labelText());
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen << box->windowTitle() + QStringLiteral(" | ") + box->text();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // A message box without Ok falls back to its default button, and is rejected when it has
        // neither.
        if (!ok)
            ok = box->defaultButton();
        if (ok)
            ok->click();
        else
            box->reject();
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog)
        return;
    QString text;
    // Label texts are joined with no separator, in findChildren order.
    const auto labels = dialog->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        text += label->text();
    seen << dialog->objectName() + QStringLiteral(" | ") + text;
    // With the answers used up, done(0) gives the same code as a reject.
    dialog->done(m_answers.isEmpty() ? 0 : m_answers.takeFirst());
}

} // namespace zortest
