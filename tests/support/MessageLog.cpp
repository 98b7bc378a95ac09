#include "MessageLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>

namespace zortest {
namespace {

QMutex s_mutex;
QStringList s_lines;
QtMessageHandler s_passOnTo = nullptr;
bool s_quiet = false;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler passOnTo = nullptr;
    {
        QMutexLocker lock(&s_mutex);
        s_lines << message;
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
    s_lines.clear();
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
