#include "SentValueRecorder.h"

#include "store/MixerGlobals.h"
#include "store/Subject.h"
#include "store/SubjectSetters.h"

namespace zortest {

bool SentValue::operator==(const SentValue& other) const
{
    return key == other.key && type == other.type && value == other.value;
}

QString toString(const SentValue& sent)
{
    const QString value =
        sent.type == 'f' ? QString::number(sent.value.toDouble(), 'f', 3) : sent.value.toString();
    return QStringLiteral("%1 %2 %3").arg(sent.key, QString(QChar(sent.type)), value);
}

SentValueRecorder::SentValueRecorder()
    : m_store(std::make_unique<SubjectStore>(QStringLiteral("ui")))
{
    setUiDataPath(m_store.get(), this);
    linkController = this;
}

SentValueRecorder::~SentValueRecorder()
{
    if (uiDataPathController() == this)
        setUiDataPath(nullptr, nullptr);
    if (linkController == this)
        linkController = nullptr;
}

QStringList SentValueRecorder::lines() const
{
    QStringList out;
    for (const SentValue& s : sent)
        out << toString(s);
    return out;
}

void SentValueRecorder::setIntValue(Subject* subject, int32_t value)
{
    sent.append({subject->key(), 'i', QVariant(value)});
}

void SentValueRecorder::setUIntValue(Subject* subject, uint32_t value)
{
    sent.append({subject->key(), 'u', QVariant(value)});
}

void SentValueRecorder::setFloatValue(Subject* subject, float value)
{
    sent.append({subject->key(), 'f', QVariant(value)});
}

void SentValueRecorder::setBoolValue(Subject* subject, bool value)
{
    sent.append({subject->key(), 'b', QVariant(value)});
}

void SentValueRecorder::setStringValue(Subject* subject, const QString& value)
{
    sent.append({subject->key(), 's', QVariant(value)});
}

} // namespace zortest
