#pragma once

#include "MessageLog.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace zortest {

// Runs the application's event loop (QApplication::exec, as main() does) until the
// program quits it. Should it still run after timeoutMs, it is ended with the result
// 99 and a warning, so that no test is left waiting. Afterwards stray quit requests
// are dropped and objects waiting for deletion are deleted.
int runApplication(int timeoutMs = 10000);

class SimulatedUnit;

// Announces the simulated unit under this MAC every 250 ms until the unit list holds a
// unit with that MAC or the time is up; true when it does. Repeats because another
// program listening on the discovery port may take a datagram.
bool announceUntilFound(const SimulatedUnit& unit, const QString& mac, int timeoutMs = 10000);

// Answers every message box that becomes the active modal window with its Ok (or
// default) button, remembering "title | text" and whether it had a parent.
class MessageBoxCloser : public QObject
{
public:
    MessageBoxCloser();
    QStringList boxes() const { return m_boxes; }
    bool anyWithParent() const { return m_anyWithParent; }

private:
    void poll();

    QTimer m_timer;
    QStringList m_boxes;
    bool m_anyWithParent = false;
};

} // namespace zortest
