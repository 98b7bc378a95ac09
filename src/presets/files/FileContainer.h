#pragma once

#include <QByteArray>
#include <QtGlobal>

// Kind field of a file container.
enum FileContainerKind
{
    PRESET_FILE = 1,  // ".zorpreset", PresetData bytes
    FACTORY_FILE = 2, // ".factory", hardware configuration and all presets of a unit
    GROUP_FILE = 3,   // groups.config
};

// Layout of the program's own files, all integers little-endian:
//   0  int32   magic "ZOR\0"
//   4  int32   version (0x01000000 when written, never compared)
//   8  int32   kind (FileContainerKind)
//  12  int32   model mask: 1 ZOR-ONE, 2 ZOR-TWO, 3 both
//  16  uint32  payload length n (0xFFFFFFFF for a null array)
//  20  n       payload, plain or enciphered
//  20+n int32  checksum: sum of every byte before it, modulo 256
struct FileContainer
{
    static constexpr qint32 Magic = 0x00524F5A;
    static constexpr qint32 Version = 0x01000000;
    static constexpr int HeaderSize = 20;
    static constexpr int LengthOffset = 16;
    static constexpr int ChecksumSize = 4;
    // Both models.
    static constexpr int AllModels = 3;
    // Largest preset file (a preset is about 22 KB) and group file read; a larger file
    // is refused before it is read.
    static constexpr qint64 MaxFileSize = qint64(4) << 20;
};

// Result of parsing a container. When valid is false the rest is empty.
struct FileContainerContent
{
    bool valid = false;
    qint32 version = 0;
    qint32 model = 0;
    qint32 kind = 0;
    QByteArray payload; // deciphered, or as stored when deciphering gives nothing
    // The length field ran past the data: the payload is empty, and the codec has
    // logged why.
    bool payloadCutShort = false;
};
