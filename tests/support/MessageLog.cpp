/*
 * Captures Qt log messages into process-wide lists guarded by one mutex, so messages from any
 * thread are kept in arrival order. Constructing a MessageLog installs recordMessage and empties
 * the lists; the destructor reinstalls the previous handler and the earlier pass-on settings and
 * leaves the lines in place. The static readers copy the lists under the mutex.
 */
#include "MessageLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>

namespace zortest {
namespace {

QMutex s_mutex;
QStringList s_lines;
// Kept parallel to s_lines: index i of each list belongs to the same message.
QStringList s_categories; // of each line
QtMessageHandler s_passOnTo = nullptr;
bool s_quiet = false;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The handler to pass on to is called after the lock is released, so a handler that logs again
    // does not try to take the non-recursive mutex a second time.
    QtMessageHandler passOnTo = nullptr;
    {
        QMutexLocker lock(&s_mutex);
        s_lines << message;
        s_categories << QString::fromLatin1(context.category);
        if (!s_quiet)
            passOnTo = s_passOnTo;
    }
    if (passOnTo)
        passOnTo(type, context, message);
}

} // namespace

MessageLog::MessageLog(Output output)
{
    QMutexLocker lock(&s_mutex);
    m_restoreHandler = qInstallMessageHandler(&recordMessage);
    m_restorePassOnTo = s_passOnTo;
    m_restoreQuiet = s_quiet;
    // Inside another log: pass on to what that one passes on to.
    if (m_restoreHandler != &recordMessage)
        s_passOnTo = m_restoreHandler;
    s_quiet = output == Quiet;
    // The lists are shared, so a nested log also clears the lines that the outer log recorded.
    s_lines.clear();
    s_categories.clear();
}

MessageLog::~MessageLog()
{
    QMutexLocker lock(&s_mutex);
    qInstallMessageHandler(m_restoreHandler);
    s_passOnTo = m_restorePassOnTo;
    s_quiet = m_restoreQuiet;
}

QStringList MessageLog::lines()
{
    QMutexLocker lock(&s_mutex);
    return s_lines;
}

QStringList MessageLog::programLines()
{
    QMutexLocker lock(&s_mutex);
    QStringList own;
    // Selects by the category recorded for each line, not by the message text.
    for (int i = 0; i < s_lines.size(); ++i) {
        if (s_categories.at(i).startsWith(QLatin1String("zor.")))
            own << s_lines.at(i);
    }
    return own;
}

bool MessageLog::contains(const QString& text)
{
    return !matching(text).isEmpty();
}

QStringList MessageLog::matching(const QString& text)
{
    return lines().filter(text);
}

bool MessageLog::anyLineStartsWith(const QString& prefix)
{
    const QStringList all = lines();
    return std::any_of(all.begin(), all.end(),
                       [&prefix](const QString& line) { return line.startsWith(prefix); });
}

} // namespace zortest
