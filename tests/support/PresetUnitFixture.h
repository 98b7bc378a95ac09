#pragma once

#include "SimulatedPresetMemory.h"
#include "SimulatedUnit.h"
#include "units/DeviceManager.h"

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class Device;

namespace zortest {

// A unit of its own manager, connected to a simulated unit with a preset memory;
// heartbeats out of the way and the connection requests already cleared.
struct PresetUnitFixture
{
    bool start(const QString& mac = QStringLiteral("02:00:00:00:00:31"), quint16 deviceType = 1);
    // The frames received since the last clear, one line each: "19", "3 @5", "20 @7",
    // "23", "4 @2", "18", "get 19000000" (get-attribute with its Uid bytes), ...
    QStringList frameLog() const;

    SimulatedUnit unit;
    SimulatedPresetMemory memory{unit};
    DeviceManager manager;
    Device* device = nullptr;
};

// Answers the modal windows that a workflow opens, one poll every 10 ms: message boxes
// are recorded as "title | text" and closed with Ok; the workflow's own dialogs are
// recorded as "<object name> | <label text>" and given the next answer (the dialog's
// done() code; 0 when the list is used up). Progress dialogs are left alone; the one
// visible when another window opens is recorded in progressSeen as
// "<value>/<maximum> <label>".
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QList<int> answers = {});
    QStringList seen;
    QStringList progressSeen;

private:
    void poll();

    QTimer m_timer;
    QList<int> m_answers;
};

} // namespace zortest
