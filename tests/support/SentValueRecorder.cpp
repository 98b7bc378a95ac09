#include "SentValueRecorder.h"

#include "store/Subject.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"

namespace zortest {

SentValueRecorder::SentValueRecorder()
    : m_store(std::make_unique<SubjectStore>(QString()))
    , m_previousStore(uiDataPathStore())
    , m_previousController(uiDataPathController())
{
    setUiDataPath(m_store.get(), this);
}

SentValueRecorder::~SentValueRecorder()
{
    setUiDataPath(m_previousStore, m_previousController);
}

QString SentValueRecorder::floatEntry(const QString& key, float value)
{
    return key + QStringLiteral("=f:") + QString::number(double(value), 'g', 9);
}

void SentValueRecorder::setIntValue(Subject* subject, int32_t value)
{
    sent << subject->key() + QStringLiteral("=i:") + QString::number(value);
}

void SentValueRecorder::setUIntValue(Subject* subject, uint32_t value)
{
    sent << subject->key() + QStringLiteral("=u:") + QString::number(value);
}

void SentValueRecorder::setFloatValue(Subject* subject, float value)
{
    sent << floatEntry(subject->key(), value);
}

void SentValueRecorder::setBoolValue(Subject* subject, bool value)
{
    sent << subject->key() + QStringLiteral("=b:") + QString::number(int(value));
}

void SentValueRecorder::setStringValue(Subject* subject, const QString& value)
{
    sent << subject->key() + QStringLiteral("=s:") + value;
}

} // namespace zortest
