/*
 * Saves each preset that a controller run delivers into a new folder named by time.
 * onBackupPresets asks for a parent folder and creates a subfolder, then start() lets the base
 * controller call the hooks below. handlePreset writes one enciphered file per preset, named from
 * its location and name. Failures and an empty unit show a warning and end the run with false; a
 * finished run shows the success dialog and ends with true.
 */
#include "presets/workflows/BackupPresets.h"

#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/workflows/BackupPresetsSucessDialog.h"
#include "presets/workflows/Logging.h"

#include <QDir>

BackupPresets::BackupPresets(Device* device, WorkflowContext context, QObject* parent)
    : PresetsController(device, std::move(context), parent)
{}

void BackupPresets::onBackupPresets()
{
    qCDebug(lcWorkflows) << "BackupPresets::onBackupPresets()";
    if (selectBackupFolder())
        start();
}

bool BackupPresets::selectBackupFolder()
{
    const QString parentDir = m_context.existingDirectory(QStringLiteral("Backup Presets"));
    if (parentDir.isEmpty())
        return false;
    // The folder name holds the time down to the second, taken from the injected clock when one is
    // set.
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const QString path =
        parentDir + QStringLiteral("/Backup_") + now.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss"));
    qCDebug(lcWorkflows).noquote() << "fileStr " << path;
    // mkpath creates any missing parent folders as well.
    QDir().mkpath(path);
    m_backupDir = path;
    return true;
}

QString BackupPresets::removeInvalidFileNameChars(QString name)
{
    static const QString invalid = QStringLiteral("\\/:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : qAsConst(name)) {
        // Control characters are dropped together with the listed characters.
        if (invalid.contains(c) || c.category() == QChar::Other_Control)
            continue;
        out.append(c);
    }
    // Trimming happens after removal, so "..a*." first becomes "..a." and then "a".
    const auto trimmable = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    int begin = 0;
    int end = out.size();
    while (begin < end && trimmable(out.at(begin)))
        ++begin;
    while (end > begin && trimmable(out.at(end - 1)))
        --end;
    // The length cap is applied after trimming.
    return out.mid(begin, qMin(end - begin, kMaxNameLength));
}

QString BackupPresets::filePrefix(int index)
{
    // Locations are shown 1-based with at least two digits: 0 gives "01_", 8 gives "09_", 9 gives
    // "10_" and 99 gives "100_".
    const int number = index + 1;
    return (index < 9 ? QStringLiteral("0") : QString()) + QString::number(number) + QLatin1Char('_');
}

bool BackupPresets::savePresetFile(PresetData& preset)
{
    const int index = preset.currentPresetIndex();
    const QString path = m_backupDir + QLatin1Char('/') + filePrefix(index) +
                         removeInvalidFileNameChars(preset.currentPresetName()) +
                         QStringLiteral(".zorpreset");
    qCDebug(lcWorkflows).noquote() << "presetIndex " << path;
    return FileContainerCodec::instance()->writeEncryptedFile(path, preset.toBytes(), PRESET_FILE,
                                                              FileContainer::AllModels);
}

void BackupPresets::warnAndEnd(const QString& text)
{
    // The message may run a modal loop during which this object can be deleted; endRun is called
    // only if it still exists.
    QPointer<BackupPresets> self(this);
    workflow::showAbout(m_context, QStringLiteral("Warning"), text);
    if (self)
        endRun(false);
}

void BackupPresets::showSaveFailedMessage()
{
    warnAndEnd(QStringLiteral("Saving preset file failed."));
}

void BackupPresets::onStart()
{
    // 100 is only a provisional maximum; onPresetsListReceived replaces it once the count is
    // known.
    showProgress(QStringLiteral("Saving presets..."), 100);
}

void BackupPresets::onPresetsListReceived()
{
    // The extra step leaves room for the "completed" update in onFinish.
    setProgressMaximum(m_validIndexes.size() + 1);
}

void BackupPresets::onProgress()
{
    // The text counts from 1, so m_current 0 shows "1 of N".
    updateProgress(
        QStringLiteral("Saving presets...  %1 of %2").arg(m_current + 1).arg(m_validIndexes.size()),
        m_current + 1);
}

bool BackupPresets::handlePreset(PresetData& preset)
{
    // Locations outside 0..99 never come from the engine; the prefix relies on it.
    const bool saved = savePresetFile(preset);
    if (!saved)
        showSaveFailedMessage();
    return saved;
}

void BackupPresets::onNoPresets()
{
    warnAndEnd(QStringLiteral("There is no preset in device !"));
}

void BackupPresets::onFinish()
{
    qCDebug(lcWorkflows) << "BackupPresets::onFinish()";
    updateProgress(QStringLiteral("Saving presets completed."), m_current + 1);
    QPointer<BackupPresets> self(this);
    {
        // The dialog is scoped so that it is gone before the liveness check and endRun.
        BackupPresetsSucessDialog dialog;
        dialog.exec();
    }
    if (self)
        endRun(true);
}

void BackupPresets::onDataIncorrect()
{
    warnAndEnd(QStringLiteral("Data is incorrect."));
}
