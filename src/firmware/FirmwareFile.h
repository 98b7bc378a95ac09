#pragma once

#include <QString>
#include <QVersionNumber>

class Device;

// Firmware files (".zordfu") lie in the folder "dfu" inside the program's folder. The
// last file by name (ignoring case) is used; its version is the part of the file name
// after the last lowercase "v".

// The folder searched for firmware files.
QString firmwareFolder();
// Replaces the folder (tests); an empty path restores the program's own "dfu" folder.
void setFirmwareFolder(const QString& path);

// Path of the last ".zordfu" file of the folder by name, or empty when there is none.
// Shows nothing.
QString lastFirmwareFile(const QString& folder);
// Path of the firmware file; when there is none, an empty string after the
// "No Firmware File" box.
QString findFirmwareFile();

// The version in a firmware file's name: the text after the last lowercase "v" of the
// complete base name, read as a version number; null when there is no "v".
QVersionNumber firmwareVersionFromFileName(const QString& path);
// Version of the firmware file; null when there is no file or no "v" in its name.
QVersionNumber firmwareFileVersion();

// Whether the file's version is newer than the unit's (both normalised). A null file
// version is never newer.
bool isFirmwareUpdateAvailable(Device* device);
// The same comparison, without looking for the file.
bool isNewerFirmware(const QVersionNumber& fileVersion, const QVersionNumber& unitVersion);
