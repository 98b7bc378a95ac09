/*
 * Helpers that drive the whole application in a test. They run its event loop under a time limit,
 * announce a simulated unit until discovery lists it, and close message boxes by polling for the
 * active modal widget every 20 ms.
 */
#include "AppDriver.h"

#include "SimulatedUnit.h"
#include "Timeouts.h"
#include "units/DeviceManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace zortest {

int runApplication(int timeoutMs)
{
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &safety, [] {
        qWarning("the application is still running; ending it");
        QCoreApplication::exit(99);
    });
    safety.start(zortest::timeout(timeoutMs));
    const int result = QApplication::exec();
    // A Quit event still queued here would end the next runApplication call at once.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    // Objects given to deleteLater are deleted only by an event loop; once exec has returned, they
    // would otherwise linger.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

bool announceUntilFound(const SimulatedUnit& unit, const QString& mac, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < zortest::timeout(timeoutMs)) {
        unit.announce("Sim", mac.toLatin1());
        // qWaitFor keeps processing events while it waits, so the discovery socket is read during
        // the 250 ms.
        if (QTest::qWaitFor([&mac] { return DeviceManager::instance()->findDevice(mac) != nullptr; }, 250))
            return true;
    }
    return false;
}

MessageBoxCloser::MessageBoxCloser()
{
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxCloser::poll);
    m_timer.start(20);
}

void MessageBoxCloser::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box that is hidden or still being set up is left for the next poll.
    if (!box || !box->isVisible())
        return;
    m_boxes << box->windowTitle() + QStringLiteral(" | ") + box->text();
    m_anyWithParent = m_anyWithParent || box->parentWidget();
    // Prefers Ok, then the default button. A box with neither is rejected so that it still closes.
    QAbstractButton* button = box->button(QMessageBox::Ok);
    if (!button)
        button = box->defaultButton();
    if (button)
        button->click();
    else
        box->reject();
}

} // namespace zortest
