#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;

namespace zortest {

// Answers the modal dialogs (message boxes excepted) that the code under test runs, one
// after another: each dialog that becomes the active modal widget gets the next action
// of the list; once the list is used up, every further dialog is cancelled, so that an
// unexpected dialog never leaves a test waiting. Remembers each dialog by its object
// name (its class name when it has none).
//
//   DialogSequence dialogs({closingAction("Ok"), closingAction("Cancel")});
//   QTest::mouseClick(deleteButton, Qt::LeftButton);
//   QCOMPARE(dialogs.seen(), QStringList({"DeleteGroupDialog", "DeleteGroupMemberDialog"}));
class DialogSequence : public QObject
{
public:
    using Action = std::function<void(QDialog&)>;

    explicit DialogSequence(QList<Action> actions = {});
    QStringList seen() const { return m_seen; }

private:
    void poll();

    QTimer m_timer;
    QList<Action> m_actions;
    QStringList m_seen;
    QPointer<QDialog> m_last;
};

} // namespace zortest
