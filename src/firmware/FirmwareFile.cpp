/*
 * Finds the firmware file and reads its version from its name. The folder is either a test
 * override, kept in a function-local static, or "dfu" next to the executable. findFirmwareFile
 * adds a message box when no file exists. The comparison functions normalise both versions before
 * deciding whether the file is newer.
 */
#include "firmware/FirmwareFile.h"

#include "firmware/Logging.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QString& folderOverride()
{
    // Empty until setFirmwareFolder is called; empty means the default folder is used.
    static QString path;
    return path;
}

} // namespace

QString firmwareFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    // applicationDirPath needs the application object to exist.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/dfu");
}

void setFirmwareFolder(const QString& path)
{
    folderOverride() = path;
}

QString lastFirmwareFile(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return QString();
    // The list is sorted by name as text, so "x_v1.9.zordfu" sorts after "x_v1.10.zordfu" and the
    // last entry is taken.
    const QStringList entries = dir.entryList(QStringList{QStringLiteral("*.zordfu")});
    if (entries.isEmpty())
        return QString();
    return dir.absolutePath() + QLatin1Char('/') + entries.last();
}

QString findFirmwareFile()
{
    const QString path = lastFirmwareFile(firmwareFolder());
    if (path.isEmpty()) {
        QMessageBox::information(nullptr, QStringLiteral("No Firmware File"),
                                 QStringLiteral("Firmware file not found!"), QMessageBox::Ok);
    }
    return path;
}

QVersionNumber firmwareVersionFromFileName(const QString& path)
{
    if (path.isEmpty())
        return QVersionNumber();
    const QString baseName = QFileInfo(path).completeBaseName();
    // completeBaseName drops only the last suffix, so "unit_v2.1.3.zordfu" gives "unit_v2.1.3" and
    // the result is 2.1.3. The search is case-sensitive, so an uppercase "V" is not found.
    const int v = baseName.lastIndexOf(QLatin1Char('v'), -1, Qt::CaseSensitive);
    if (v < 0)
        return QVersionNumber();
    // fromString stops at the first part that is not a number: "2.1rc" gives 2.1, and text with no
    // leading number gives a null version.
    return QVersionNumber::fromString(baseName.mid(v + 1));
}

QVersionNumber firmwareFileVersion()
{
    return firmwareVersionFromFileName(findFirmwareFile());
}

bool isNewerFirmware(const QVersionNumber& fileVersion, const QVersionNumber& unitVersion)
{
    if (fileVersion.isNull())
        return false;
    // normalized() drops trailing zeros, so 2.0 and 2 compare equal and the file does not count as
    // newer.
    return QVersionNumber::compare(fileVersion.normalized(), unitVersion.normalized()) > 0;
}

bool isFirmwareUpdateAvailable(Device* device)
{
    // This goes through findFirmwareFile, so a missing file also shows the "No Firmware File" box.
    const QVersionNumber fileVersion = firmwareFileVersion().normalized();
    const QVersionNumber unitVersion = device->subjectStore()->firmwareVersion().normalized();
    qCDebug(lcFirmware) << "firmwareFileVersion" << fileVersion;
    qCDebug(lcFirmware) << "deviceFirmwareVersion" << unitVersion;
    return isNewerFirmware(fileVersion, unitVersion);
}
