/*
 * Reads, checks and writes the start-up password entry, opening the settings store afresh on each
 * call, so nothing is cached between calls. A check splits the stored salt:digest entry, derives a
 * digest of the typed text with the same salt and iteration count, and compares the two without an
 * early exit. Any other non-empty entry is compared as plain text and replaced by its hash on a
 * match.
 */
#include "mainwindow/SoftwarePassword.h"

#include "mainwindow/Logging.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>

namespace {

const char kOrganisation[] = "ZOR";
const char kApplication[] = "Authentication";
const char kGroup[] = "Authentication";
const char kKey[] = "ZOR";

// Shared by every reader and writer of the entry; changing it invalidates
// every stored password.
constexpr int kIterations = 200000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

// Builds "group/key", the path QSettings uses for a key inside a group.
QString entryKey()
{
    return QString::fromLatin1(kGroup) + QLatin1Char('/') + QString::fromLatin1(kKey);
}

QString readEntry()
{
    // A missing key gives an invalid value whose string is empty, so an absent entry reads the
    // same as an empty one.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    return settings.value(entryKey()).toString();
}

void writeEntry(const QString& entry)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation),
                       QString::fromLatin1(kApplication));
    settings.setValue(entryKey(), entry);
    settings.sync();
    // sync() writes the pending change before status() is read; on an error only a debug line
    // records it.
    if (settings.status() != QSettings::NoError)
        qCDebug(lcUi) << "writeEntry(): settings not written, status" << settings.status();
}

QByteArray digestOf(const QString& password, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kIterations, kDigestBytes);
}

// Compares without an early exit, so the time taken does not show where two
// equally long values first differ.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // Unequal lengths return at once, so the time taken shows only the length, not the content.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

bool isHashForm(const QString& entry)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}:[0-9a-f]{64}$"));
    return form.match(entry).hasMatch();
}

QString hashForm(const QString& password)
{
    // Sixteen salt bytes fill four 32-bit words, so the salt becomes 32 hex characters and the
    // 32-byte digest 64, the shape isHashForm accepts.
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char*>(words), kSaltBytes);
    return QString::fromLatin1(salt.toHex() + ':' + digestOf(password, salt).toHex());
}

} // namespace

bool isSoftwarePasswordSet()
{
    return !readEntry().isEmpty();
}

bool isSoftwarePasswordCorrect(const QString& typed)
{
    const QString entry = readEntry();
    if (entry.isEmpty())
        return typed.isEmpty();

    if (isHashForm(entry)) {
        // In the hash form the colon always sits at index 32, so the left part decodes to the
        // 16-byte salt and the rest to the 32-byte digest.
        const int colon = entry.indexOf(QLatin1Char(':'));
        const QByteArray salt = QByteArray::fromHex(entry.left(colon).toLatin1());
        const QByteArray digest = QByteArray::fromHex(entry.mid(colon + 1).toLatin1());
        return equalInConstantTime(digestOf(typed, salt), digest);
    }

    // A plain entry from an earlier version: accept it once, then keep only the hash.
    if (!equalInConstantTime(typed.toUtf8(), entry.toUtf8()))
        return false;
    qCDebug(lcUi) << "isSoftwarePasswordCorrect(): plain entry rewritten in hashed form";
    writeEntry(hashForm(typed));
    return true;
}

void storeSoftwarePassword(const QString& password)
{
    writeEntry(password.isEmpty() ? QStringLiteral("") : hashForm(password));
}
