/*
 * Stands in as both the UI data controller and the link controller. Construction saves whatever
 * was installed and installs itself with a fresh store, each set helper appends the value to both
 * sent and entries, and destruction puts the saved objects back.
 */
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
    // Floats print with three decimals, so 0.5f on key "gain" reads "gain f 0.500"; other types
    // use QVariant's own text.
    return QStringLiteral("%1 %2 %3").arg(sent.key, QString(QChar(sent.type)), value);
}

SentValueRecorder::SentValueRecorder()
    : m_store(std::make_unique<SubjectStore>(QStringLiteral("ui")))
    , m_previousStore(uiDataPathStore())
    , m_previousController(uiDataPathController())
    , m_previousLinkController(linkController)
{
    // The previous store and controllers were already saved in the initialiser list before this
    // replaces them.
    setUiDataPath(m_store.get(), this);
    linkController = this;
}

SentValueRecorder::~SentValueRecorder()
{
    // Restores only what still points at this recorder, so a path installed later by someone else
    // is not undone.
    if (uiDataPathController() == this)
        setUiDataPath(m_previousStore, m_previousController);
    if (linkController == this)
        linkController = m_previousLinkController;
}

QStringList SentValueRecorder::lines() const
{
    QStringList out;
    for (const SentValue& s : sent)
        out << toString(s);
    return out;
}

QString SentValueRecorder::floatEntry(const QString& key, float value)
{
    // Nine significant digits tell any two floats apart, so 0.1f gives "0.100000001" and tests can
    // compare entries exactly.
    return key + QStringLiteral("=f:") + QString::number(double(value), 'g', 9);
}

void SentValueRecorder::record(Subject* subject, char type, const QVariant& value, const QString& text)
{
    sent.append({subject->key(), type, value});
    entries << subject->key() + QStringLiteral("=") + QChar(type) + QStringLiteral(":") + text;
}

void SentValueRecorder::setIntValue(Subject* subject, int32_t value)
{
    record(subject, 'i', QVariant(value), QString::number(value));
}

void SentValueRecorder::setUIntValue(Subject* subject, uint32_t value)
{
    record(subject, 'u', QVariant(value), QString::number(value));
}

void SentValueRecorder::setFloatValue(Subject* subject, float value)
{
    sent.append({subject->key(), 'f', QVariant(value)});
    entries << floatEntry(subject->key(), value);
}

void SentValueRecorder::setBoolValue(Subject* subject, bool value)
{
    record(subject, 'b', QVariant(value), QString::number(int(value)));
}

void SentValueRecorder::setStringValue(Subject* subject, const QString& value)
{
    record(subject, 's', QVariant(value), value);
}

} // namespace zortest
