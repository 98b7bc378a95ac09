#pragma once

#include "SimulatedUnit.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class Device;

namespace zortest {

using Step = std::function<void(QDialog&)>;

// Answers every modal window in turn: message boxes are recorded as "title | text" and
// closed with Ok; other dialogs are recorded by object name (class name without one) and
// given the next step, or rejected once the steps are used up. Progress dialogs are left
// alone.
class ModalScript : public QObject
{
public:
    explicit ModalScript(QList<Step> steps = {});
    QStringList seen;

private:
    void poll();

    QTimer m_timer;
    QList<Step> m_steps;
    QPointer<QWidget> m_last;
};

// A closing action of ModalDialogDriver.h by name ("Ok", "Cancel", "Escape", ...).
Step answer(const QString& name);
// Types into the dialog's editable line edits in creation order, then accepts it.
Step typeAndAccept(const QStringList& texts);
// A file dialog given the path in its name field, then accepted (rejected when it has
// no name field).
Step choosePath(const QString& path);

// "set <uid hex> <value hex>" for a set-attribute frame of the key.
QString setFrame(const QString& key, const char* valueHex);
// "ctl <code> <payload hex>" for a control frame.
QString controlFrame(int code, const char* payloadHex = "");

// A unit of the global manager, connected to its simulated unit, requests cleared.
struct LiveUnit
{
    SimulatedUnit sim;
    Device* device = nullptr;

    bool start(const QString& mac, const QString& name, bool demo = false);
    // The frames (as setFrame / controlFrame describe them) up to a click marker sent
    // afterwards, so that "nothing sent" is seen too; clears what was received.
    QStringList framesSoFar();
};

} // namespace zortest
