/*
 * Scripted answers to modal windows, frame-line builders and a live simulated unit for menu tests.
 * ModalScript polls every 10 ms for the active modal widget and handles each window once,
 * consuming its Steps in order; answer, typeAndAccept and choosePath build such Steps. setFrame
 * and controlFrame produce the same text lines that LiveUnit::framesSoFar builds from captured
 * frames, so expected and actual lists compare as strings. framesSoFar needs a successful
 * LiveUnit::start first, since that sets device.
 */
#include "MenuTestSupport.h"

#include "ModalDialogDriver.h"
#include "protocol/ICmdSender.h"
#include "store/UidTable.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <algorithm>

namespace {

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

namespace zortest {

ModalScript::ModalScript(QList<Step> steps)
    : m_steps(std::move(steps))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
    m_timer.start(10);
}

void ModalScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // m_last keeps a window from being handled twice while it is still visible during closing; the
    // QPointer goes null when that window is deleted.
    if (!modal || !modal->isVisible() || modal == m_last)
        return;
    m_last = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen << box->windowTitle() + QStringLiteral(" | ") + box->text();
        // A message box without an Ok button is rejected instead.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    // Progress dialogs are passed over, but m_last was already set, so they are not checked again
    // on later ticks.
    if (!dialog || qobject_cast<QProgressDialog*>(dialog))
        return;
    seen << (dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                            : dialog->objectName());
    if (m_steps.isEmpty())
        dialog->reject();
    else
        m_steps.takeFirst()(*dialog);
}

Step answer(const QString& name)
{
    return zortest::closingAction(name);
}

// Types into the dialog's line edits in creation order, then accepts it.
Step typeAndAccept(const QStringList& texts)
{
    return [texts](QDialog& dialog) {
        const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
        // i advances only when a text is used, so read-only edits do not consume a text, and edits
        // beyond the list keep their text.
        int i = 0;
        for (QLineEdit* edit : edits) {
            if (i < texts.size() && !edit->isReadOnly())
                edit->setText(texts.at(i++));
        }
        dialog.accept();
    };
}

Step choosePath(const QString& path)
{
    return [path](QDialog& dialog) {
        // Without a child line edit named "fileNameEdit" the dialog is rejected and the path is
        // never used.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog.reject();
            return;
        }
        name->setText(path);
        dialog.accept();
    };
}

QString setFrame(const QString& key, const char* valueHex)
{
    const Uid uid = UidTable::instance()->uidForKey(key);
    // Only the low byte of index is kept; for example cmd 0x19, channel 0, index 0x102 and param 0
    // give the bytes 19 00 02 00.
    const char raw[4] = {char(uid.cmd), char(uid.channel), char(uid.index & 0xff), char(uid.param)};
    const QByteArray uidBytes(raw, 4);
    // Both parts use QByteArray::toHex, which gives lowercase hex, the same form framesSoFar
    // writes.
    return QStringLiteral("set %1 %2").arg(hex(uidBytes), hex(hexBytes(valueHex)));
}

QString controlFrame(int code, const char* payloadHex)
{
    return QStringLiteral("ctl %1 %2").arg(code).arg(hex(hexBytes(payloadHex)));
}

bool LiveUnit::start(const QString& mac, const QString& name, bool demo)
{
    if (!sim.listen())
        return false;
    DeviceInfo info;
    info.mac = mac;
    info.name = name;
    info.ip = SimulatedUnit::address();
    info.port = sim.port();
    info.deviceType = 2;
    info.isDemo = demo;
    device = DeviceManager::instance()->addDevice(info);
    // 600000 ms is ten minutes, so neither heartbeats nor a receive timeout occur during a test
    // and add frames.
    device->networkController()->setHeartbeatInterval(600000);
    device->networkController()->setReceiveTimeout(600000);
    device->connectIfUnconnected();
    // Waits for the first 12 frames, then clears them so that later reads see only what a test
    // causes.
    if (!sim.waitForConnected() || !sim.waitForFrames(12))
        return false;
    sim.clearReceived();
    return true;
}

QStringList LiveUnit::framesSoFar()
{
    // The click command is sent only as an end marker; it arrives as a control frame with code 17.
    device->cmdSender()->sendClickCommand(false);
    const auto isMarker = [](const SimulatedFrame& f) { return f.frameType == 3 && f.controlCode() == 17; };
    const bool ok =
        QTest::qWaitFor([&] { return std::any_of(sim.frames().begin(), sim.frames().end(), isMarker); });
    QStringList out;
    if (!ok)
        return {QStringLiteral("no marker")};
    for (const SimulatedFrame& f : sim.frames()) {
        // Frames after the marker are dropped, but clearReceived below removes them too.
        if (isMarker(f))
            break;
        if (f.frameType == 1)
            out << QStringLiteral("set %1 %2").arg(hex(f.uidBytes()), hex(f.value()));
        else if (f.frameType == 3)
            out << QStringLiteral("ctl %1 %2").arg(f.controlCode()).arg(hex(f.controlPayload()));
        else
            out << QStringLiteral("type %1").arg(f.frameType);
    }
    sim.clearReceived();
    return out;
}

} // namespace zortest
