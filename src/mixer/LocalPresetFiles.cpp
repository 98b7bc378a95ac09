/*
 * Saves and opens local preset files for the mixer window. Save picks a path and adds the
 * extension. It records the current preset index and name in the store, the mixer data and the
 * preset, then hands the bytes to the codec. Open first checks that the file can be opened, then
 * lets the applier apply the codec's container and reports the outcome. A hook can replace the
 * file dialogs.
 */
#include "mixer/LocalPresetFiles.h"

#include "mixer/Logging.h"
#include "mixer/data/MixerData.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "store/AppUtils.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"

#include "ui_MixerWindow.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A relative path, so it resolves against the process's working directory.
const QString kSettingsFile = QStringLiteral("./Setting.ini");
const QString kLastFilePathKey = QStringLiteral("LastFilePath");
constexpr int kPresetFileModel = 3;

// Where a file dialog made now without a start folder would open.
QString defaultDialogFolder()
{
    // A throwaway dialog is built only to read the folder it starts in.
    QFileDialog probe;
    return probe.directory().absolutePath();
}

} // namespace

const char* const LocalPresetFiles::kFilter = "Preset file(*.zorpreset);;All Files (*)";
const char* const LocalPresetFiles::kExtension = "zorpreset";

QString LocalPresetFiles::withPresetExtension(const QString& path)
{
    // Examples: "song" and "song." both become "song.zorpreset", while "song.txt" and an empty
    // path come back unchanged. "a.b/song" still gets the extension, since only the file name's
    // suffix counts.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    const QString extension = QString::fromLatin1(kExtension);
    return path.endsWith(QLatin1Char('.')) ? path + extension : path + QLatin1Char('.') + extension;
}

// m_applier is built after m_hooks because of member order, so it receives the refresh hook after
// it has been moved in.
LocalPresetFiles::LocalPresetFiles(Ui_MixerWindow* ui, MixerData* mixerData, Hooks hooks)
    : m_ui(ui)
    , m_mixerData(mixerData)
    , m_hooks(std::move(hooks))
    , m_applier(mixerData, m_hooks.refreshModeAndRights)
{}

QString LocalPresetFiles::choosePresetFile(bool open)
{
    const QString folder = defaultDialogFolder();
    QSettings settings(kSettingsFile, QSettings::IniFormat);
    const QString last = settings.value(kLastFilePathKey).toString();
    // With no recorded folder the dialog starts in Documents; once one is recorded, it starts in
    // the default dialog folder.
    const QString start =
        last.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    const QString caption = open ? QStringLiteral("Load Preset File") : QStringLiteral("Save Preset File");
    const QString filter = QString::fromLatin1(kFilter);
    QString path;
    if (m_hooks.chooseFile)
        path = m_hooks.chooseFile(open, caption, start, filter);
    else if (open)
        path = QFileDialog::getOpenFileName(nullptr, caption, start, filter);
    else
        path = chooseSaveFile(caption, start, filter);
    // The default folder is recorded whether or not the dialog was cancelled, so only the first
    // dialog with a fresh settings file starts in Documents.
    settings.setValue(kLastFilePathKey, folder);
    settings.sync();
    return path;
}

// The dialog adds the extension to a name without one before it asks whether to
// replace an existing file, so the question names the file that is written.
QString LocalPresetFiles::chooseSaveFile(const QString& caption, const QString& dir, const QString& filter)
{
    QFileDialog dialog(nullptr, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromLatin1(kExtension));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void LocalPresetFiles::saveLocalPresetFile()
{
    // Open lists preset files by their extension: a name typed without one gets it.
    const QString path = withPresetExtension(choosePresetFile(false));
    if (path.isEmpty())
        return;
    writeLocalPresetFile(path);
}

bool LocalPresetFiles::writeLocalPresetFile(const QString& path)
{
    // The index and name go to the preset, the store and the mixer data alike, so all three agree
    // on what was saved.
    const int index = m_ui->presetComboBox->currentIndex();
    const QString name = m_ui->presetNameLineEdit->text();
    PresetData preset;
    preset[QStringLiteral("CurrentPresetIndex")].value = index;
    preset[QStringLiteral("CurrentPresetName")].value = name;

    SubjectStore* store = uiDataPathStore();
    if (store) {
        store->setIntValue(QStringLiteral("CurrentPresetIndex"), index);
        store->setStringValue(QStringLiteral("CurrentPresetName"), name);
    }
    m_mixerData->mixerTopPanelData.currentPresetIndex = index;
    m_mixerData->mixerTopPanelData.currentPresetName = name;
    // Without a store, the preset holds only the two entries set above.
    if (store)
        store->saveSubjectValuesToPreset(preset);
    // The codec writes through a temporary file and reports a failure itself.
    return FileContainerCodec::instance()->writeEncryptedFile(path, preset.toBytes(), PRESET_FILE,
                                                              kPresetFileModel);
}

void LocalPresetFiles::openLocalPresetFile()
{
    const QString path = choosePresetFile(true);
    if (path.isEmpty())
        return;
    {
        // Opening the file here first gives the system's reason when it cannot be read; the probe
        // closes at the end of this block, before the load.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) {
            qCDebug(lcMixer) << "LocalPresetFiles::openLocalPresetFile(): cannot open" << path
                             << probe.errorString();
            QMessageBox::warning(nullptr, QStringLiteral("Unable to open file"), probe.errorString(),
                                 QMessageBox::Ok);
            return;
        }
    }
    const bool ok = loadLocalPresetFile(path);
    // Both outcomes are reported; the preset list selection is refreshed only after a successful
    // load.
    showInfoMessage(QStringLiteral("Load Local Preset"),
                    ok ? QStringLiteral("Preset file successfully loaded.")
                       : QStringLiteral("Invalid preset file."));
    if (ok && m_hooks.showCurrentPresetIndex)
        m_hooks.showCurrentPresetIndex();
}

bool LocalPresetFiles::loadLocalPresetFile(const QString& path)
{
    // The reader logs why a file is refused.
    return m_applier.applyContainer(FileContainerCodec::instance()->readFile(path));
}
