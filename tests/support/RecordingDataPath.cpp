/*
 * Swaps the UI data path for a recording one while the object lives. The constructor saves the
 * current store and controller and installs its own SubjectStore with itself as controller; the
 * destructor restores the saved pair, so nested instances must be destroyed in reverse order. Each
 * set*Value call appends "key=value" to sent, and take hands over the list and empties it.
 */
#include "RecordingDataPath.h"

#include "store/Subject.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"

namespace zortest {

RecordingDataPath::RecordingDataPath()
    : m_store(new SubjectStore(QStringLiteral("recording")))
    , m_previousStore(uiDataPathStore())
    , m_previousController(uiDataPathController())
{
    // The previous pair was read in the initialiser list, before this call replaces it.
    setUiDataPath(m_store.get(), this);
}

RecordingDataPath::~RecordingDataPath()
{
    setUiDataPath(m_previousStore, m_previousController);
}

QStringList RecordingDataPath::take()
{
    QStringList values;
    // Swapping leaves sent empty, so the next take returns only newer values.
    values.swap(sent);
    return values;
}

void RecordingDataPath::setIntValue(Subject* subject, int32_t value)
{
    sent << subject->key() + QLatin1Char('=') + QString::number(value);
}

void RecordingDataPath::setUIntValue(Subject* subject, uint32_t value)
{
    sent << subject->key() + QLatin1Char('=') + QString::number(value);
}

void RecordingDataPath::setFloatValue(Subject* subject, float value)
{
    // Nine significant digits let a float round-trip; for example 0.1f is written as
    // "0.100000001".
    sent << subject->key() + QLatin1Char('=') + QString::number(double(value), 'g', 9);
}

void RecordingDataPath::setBoolValue(Subject* subject, bool value)
{
    // Booleans are written as 1 or 0, in the same form as the integer lines.
    sent << subject->key() + QLatin1Char('=') + QString::number(value ? 1 : 0);
}

void RecordingDataPath::setStringValue(Subject* subject, const QString& value)
{
    sent << subject->key() + QLatin1Char('=') + value;
}

} // namespace zortest
