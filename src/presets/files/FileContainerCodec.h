#pragma once

#include "presets/files/FileContainer.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;
class QWidget;

// Sum of the first length bytes modulo 256 (0 when length is 0 or less).
qint8 byteSumSigned(const char* data, int length);

// Builds, enciphers, writes, reads and parses file containers (see
// FileContainer). Knows nothing of the payloads. GUI thread only.
//
// The container key is read once, when the instance is made, from the
// settings (organisation "ZOR", application "Files", key "ContainerKey": a
// 64-bit number in decimal or 0x-prefixed hex); without a usable entry the
// built-in key is used, which is what lets every installation read every
// other installation's files.
class FileContainerCodec
{
public:
    static FileContainerCodec* instance();

    // Container bytes with the payload as given.
    QByteArray buildContainer(const QByteArray& payload, int kind, int model) const;
    // Payload enciphered with the container key (SHA-1 prefix, no compression).
    QByteArray encrypt(const QByteArray& payload) const;
    // Plain payload, or an empty array when deciphering fails.
    QByteArray decrypt(const QByteArray& payload) const;
    // Checks size, magic and checksum and extracts the payload.
    FileContainerContent parseContainer(const QByteArray& bytes) const;

    // Replaces the file with the bytes, through a temporary file beside it: the
    // file is never written in place, so a folder where no temporary file can be
    // made fails the write. False on an empty path or on any failure to create,
    // write or finish the file; the old file then stays as it was. Failures other
    // than an empty path are shown in a message box unless showFailure is false.
    bool writeFile(const QString& path, const QByteArray& bytes, bool showFailure = true) const;
    // encrypt, buildContainer, writeFile.
    bool writeEncryptedFile(const QString& path, const QByteArray& payload, int kind, int model,
                            bool showFailure = true) const;
    // Writes a container with the enciphered payload to a device the caller
    // opened for writing, then closes it (commits a QSaveFile). False when
    // writing or closing fails.
    bool writeContainer(QIODevice* device, const QByteArray& payload, int kind, int model) const;
    // Reads and parses the whole file; invalid when it cannot be read or holds more
    // than maxBytes (then nothing past maxBytes + 1 is read).
    FileContainerContent readFile(const QString& path, qint64 maxBytes = FileContainer::MaxFileSize) const;

    // Parent for the codec's message boxes (the mixer window). Without one,
    // the active window is used.
    using MessageParentProvider = QWidget* (*)();
    static void setMessageParentProvider(MessageParentProvider provider);

    // The key the settings give now (the built-in key without a usable
    // entry); the instance reads it once, when it is made.
    static quint64 configuredKey();

    // Settings entry of the container key.
    static const char* const KeyOrganisation;
    static const char* const KeyApplication;
    static const char* const KeySetting;
    static const quint64 DefaultKey;

private:
    FileContainerCodec();
    Q_DISABLE_COPY(FileContainerCodec)

    void showWriteFailure(const QString& title, const QString& text) const;

    quint64 m_key;
};
