#pragma once

#include <QString>
#include <QStringList>

namespace zortest {

// Every message logged while alive, in order, from any thread. PassOn hands each message
// on to the handler installed before (the test output shows it, QTest::ignoreMessage sees
// it); Quiet keeps it out of the test output. A new log starts empty; the lines stay
// readable after it is gone.
class MessageLog
{
public:
    enum Output
    {
        PassOn,
        Quiet,
    };

    explicit MessageLog(Output output = PassOn);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Every line so far, in order.
    static QStringList lines();
    // The lines of the program's own categories ("zor.*"), without Qt's and the platform's.
    static QStringList programLines();
    // Whether any line contains the text.
    static bool contains(const QString& text);
    // The lines that contain the text.
    static QStringList matching(const QString& text);
    // Whether any line starts with the text.
    static bool anyLineStartsWith(const QString& prefix);

private:
    QtMessageHandler m_restoreHandler = nullptr;
    QtMessageHandler m_restorePassOnTo = nullptr;
    bool m_restoreQuiet = false;
};

} // namespace zortest
