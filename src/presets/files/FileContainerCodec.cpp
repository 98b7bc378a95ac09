/*
 * Turns payloads into the program's file containers and back. On the way out, encrypt enciphers a
 * payload with the key that was read when the single instance was made, buildContainer wraps it in
 * a header and checksum, and writeFile or writeContainer stores the bytes. On the way in, readFile
 * reads a size-limited file, and parseContainer checks the magic and checksum, cuts out the
 * payload and tries decrypt, keeping the stored bytes when that gives nothing. Write failures can
 * be shown in a message box whose parent comes from the registered provider or is the active
 * window.
 */
#include "presets/files/FileContainerCodec.h"

#include "protocol/FrameParser.h"

#include "presets/files/BoundedFileReader.h"
#include "presets/files/ByteCipher.h"
#include "presets/files/Logging.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QtDebug>
#include <QtEndian>

const char* const FileContainerCodec::KeyOrganisation = "ZOR";
const char* const FileContainerCodec::KeyApplication = "Files";
const char* const FileContainerCodec::KeySetting = "ContainerKey";
const quint64 FileContainerCodec::DefaultKey = Q_UINT64_C(0xF914910F15F16FD9);

namespace {

// Set by setMessageParentProvider and read by showWriteFailure. It stays null until set, and then
// the active window is the message box parent.
FileContainerCodec::MessageParentProvider messageParentProvider = nullptr;

// Reads 4 bytes at the pointer as a little-endian int32. The caller keeps them inside the data.
qint32 readInt32(const char* at)
{
    return qFromLittleEndian<qint32>(at);
}

} // namespace

// The value is never logged.
quint64 FileContainerCodec::configuredKey()
{
    // Each call reads the settings again. The instance calls this only in its constructor, so a
    // later settings change shows up here but not in m_key.
    QSettings settings(QString::fromLatin1(FileContainerCodec::KeyOrganisation),
                       QString::fromLatin1(FileContainerCodec::KeyApplication));
    const QVariant value = settings.value(QString::fromLatin1(FileContainerCodec::KeySetting));
    if (!value.isValid())
        return FileContainerCodec::DefaultKey;
    const QString text = value.toString().trimmed();
    bool ok = false;
    quint64 key = 0;
    // Example: "0x1F" parses "1F" in base 16 to 31, and "31" parses in base 10 to 31. Text that
    // does not parse as a whole, or is too large for 64 bits, leaves ok false.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        key = text.mid(2).toULongLong(&ok, 16);
    else
        key = text.toULongLong(&ok, 10);
    if (!ok) {
        qCDebug(lcFiles)
            << "FileContainerCodec::configuredKey(): the container key setting is not a 64-bit number,"
            << "using the built-in key";
        return FileContainerCodec::DefaultKey;
    }
    return key;
}

qint8 byteSumSigned(const char* data, int length)
{
    // The 8-bit sum is read as signed, and callers cast it back to quint8 to get 0..255. Example:
    // bytes summing to 300 give 44.
    return qint8(quint8(byteSum8(data, length)));
}

FileContainerCodec::FileContainerCodec()
    : m_key(configuredKey())
{}

FileContainerCodec* FileContainerCodec::instance()
{
    // Made on the first call and never destroyed, so the key stays fixed from then on.
    static FileContainerCodec* codec = new FileContainerCodec;
    return codec;
}

void FileContainerCodec::setMessageParentProvider(MessageParentProvider provider)
{
    messageParentProvider = provider;
}

QByteArray FileContainerCodec::buildContainer(const QByteArray& payload, int kind, int model) const
{
    QByteArray bytes;
    bytes.reserve(FileContainer::HeaderSize + payload.size() + FileContainer::ChecksumSize);
    // QDataStream writes a QByteArray as a uint32 length and then the bytes, with 0xFFFFFFFF for a
    // null array. That puts the length field at offset 16 and the payload at 20. The fixed stream
    // version keeps this encoding the same whichever Qt runs.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_0);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << FileContainer::Magic << FileContainer::Version << qint32(kind) << qint32(model) << payload;
    // The sum covers everything written so far, header and payload. It is stored as an int32 from
    // 0 to 255, the same value parseContainer recomputes.
    out << qint32(quint8(byteSumSigned(bytes.constData(), bytes.size())));
    return bytes;
}

QByteArray FileContainerCodec::encrypt(const QByteArray& payload) const
{
    ByteCipher cipher(m_key);
    cipher.setCompressionMode(COMPRESSION_NEVER);
    cipher.setIntegrityMode(INTEGRITY_SHA1);
    return cipher.encrypt(payload);
}

QByteArray FileContainerCodec::decrypt(const QByteArray& payload) const
{
    // A plain payload is no fault: the cipher is not asked (it would warn).
    if (payload.isEmpty() || payload.at(0) != ByteCipher::Version)
        return QByteArray();
    ByteCipher cipher(m_key);
    const QByteArray plain = cipher.decrypt(payload);
    // Any cipher error gives an empty array. parseContainer then keeps the bytes as stored, so
    // such a payload is handed on like a plain one.
    if (cipher.lastError() != CIPHER_OK)
        return QByteArray();
    return plain;
}

FileContainerContent FileContainerCodec::parseContainer(const QByteArray& bytes) const
{
    FileContainerContent content;
    if (bytes.size() < FileContainer::HeaderSize) {
        qCDebug(lcFiles) << "FileContainerCodec::parseContainer():" << bytes.size()
                         << "bytes, shorter than a container";
        return content;
    }

    const char* data = bytes.constData();
    const int size = bytes.size();
    const qint32 magic = readInt32(data);
    const qint32 version = readInt32(data + 4);
    const qint32 kind = readInt32(data + 8);
    const qint32 model = readInt32(data + 12);
    // The checksum sits in the last 4 bytes, wherever the payload ends.
    const qint32 stored = readInt32(data + size - FileContainer::ChecksumSize);
    // Example: a 30-byte file is summed over bytes 0..25, and the sum is compared with the int32
    // in bytes 26..29.
    const qint32 sum = quint8(byteSumSigned(data, size - FileContainer::ChecksumSize));
    if (magic != FileContainer::Magic || stored != sum) {
        qCDebug(lcFiles)
            << "FileContainerCodec::parseContainer(): not a container: no magic or a wrong checksum";
        return content;
    }

    // The length is checked against what is there before anything is copied.
    const quint32 length = qFromLittleEndian<quint32>(data + FileContainer::LengthOffset);
    // Example: a 30-byte file has 10 bytes available. A length of 12 is cut short, and a length of
    // 6 copies bytes 20..25.
    const quint32 available = quint32(size - FileContainer::HeaderSize);
    QByteArray payload;
    if (length == 0xFFFFFFFFu) {
        // a null array
    } else if (length > available) {
        qCDebug(lcFiles) << "FileContainerCodec::parseContainer(): payload length" << length
                         << "runs past the" << available << "bytes after the header";
        content.payloadCutShort = true;
    } else {
        payload = bytes.mid(FileContainer::HeaderSize, int(length));
    }

    const QByteArray plain = decrypt(payload);
    // Valid once magic and checksum match, even when payloadCutShort is set or the payload is
    // null.
    content.valid = true;
    content.version = version;
    content.kind = kind;
    content.model = model;
    content.payload = plain.isEmpty() ? payload : plain;
    return content;
}

void FileContainerCodec::showWriteFailure(const QString& title, const QString& text) const
{
    // The provider is asked each time, so it can return whichever window is current.
    QWidget* parent = messageParentProvider ? messageParentProvider() : QApplication::activeWindow();
    QMessageBox::about(parent, title, text);
}

bool FileContainerCodec::writeFile(const QString& path, const QByteArray& bytes, bool showFailure) const
{
    if (path.isEmpty())
        return false;
    const auto fail = [showFailure, this](const QString& title, const QString& text) {
        if (showFailure)
            showWriteFailure(title, text);
    };

    // A QSaveFile leaves the previous file untouched unless every byte made it. It
    // must not fall back to writing in place: a crash there would leave half a file.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcFiles) << "FileContainerCodec::writeFile(): cannot open" << path << file.errorString();
        fail(QStringLiteral("Unable to open file"), file.errorString());
        return false;
    }
    QDataStream out(&file);
    const int written = out.writeRawData(bytes.constData(), bytes.size());
    // Both the byte count and the stream status are checked. On failure cancelWriting drops the
    // temporary file before commit, so the old file stays as it was.
    if (written != bytes.size() || out.status() != QDataStream::Ok) {
        const QString error = file.errorString();
        file.cancelWriting();
        qCDebug(lcFiles) << "FileContainerCodec::writeFile(): writing" << path << "failed:" << error;
        fail(QStringLiteral("Unable to write file"), error);
        return false;
    }
    // commit moves the temporary file over the target, and only then is the new content in place.
    if (!file.commit()) {
        qCDebug(lcFiles) << "FileContainerCodec::writeFile(): finishing" << path
                         << "failed:" << file.errorString();
        fail(QStringLiteral("Unable to write file"), file.errorString());
        return false;
    }
    return true;
}

bool FileContainerCodec::writeEncryptedFile(const QString& path, const QByteArray& payload, int kind,
                                            int model, bool showFailure) const
{
    // The payload is enciphered before it is wrapped, so the checksum covers the enciphered bytes.
    return writeFile(path, buildContainer(encrypt(payload), kind, model), showFailure);
}

bool FileContainerCodec::writeContainer(QIODevice* device, const QByteArray& payload, int kind,
                                        int model) const
{
    if (!device)
        return false;
    const QByteArray bytes = buildContainer(encrypt(payload), kind, model);
    QDataStream out(device);
    bool ok =
        out.writeRawData(bytes.constData(), bytes.size()) == bytes.size() && out.status() == QDataStream::Ok;

    // A QSaveFile is committed even after a failure. After cancelWriting, commit returns false and
    // does not replace the target, so ok stays false.
    if (auto* saveFile = qobject_cast<QSaveFile*>(device)) {
        if (!ok)
            saveFile->cancelWriting();
        ok = saveFile->commit() && ok;
    } else if (auto* file = qobject_cast<QFileDevice*>(device)) {
        ok = file->flush() && ok;
        file->close();
        ok = ok && file->error() == QFileDevice::NoError;
    } else {
        device->close();
    }
    if (!ok)
        qCDebug(lcFiles) << "FileContainerCodec::writeContainer(): writing the container failed:"
                         << device->errorString();
    return ok;
}

FileContainerContent FileContainerCodec::readFile(const QString& path, qint64 maxBytes) const
{
    if (path.isEmpty())
        return FileContainerContent();
    // The reader refuses a file larger than maxBytes. By default the limit is
    // FileContainer::MaxFileSize, 4 MiB.
    const BoundedFileReader::Result read = BoundedFileReader::read(path, maxBytes);
    if (read.status == BoundedFileReader::Status::Ok)
        return parseContainer(read.bytes);
    qCDebug(lcFiles).noquote() << QStringLiteral("FileContainerCodec::readFile(): %1: %2")
                                      .arg(path, BoundedFileReader::failureReason(read, maxBytes));
    return FileContainerContent();
}
