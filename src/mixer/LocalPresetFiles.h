#pragma once

#include "mixer/data/PresetFileApplier.h"

#include <QString>
#include <functional>

class MixerData;
class Ui_MixerWindow;

// Save and Open of local preset files (".zorpreset": a container of kind 1, model 3,
// with the enciphered preset) for the mixer window. Open applies the file to the
// window, the current unit and the units of its groups (PresetFileApplier).
//
// "LastFilePath" in "./Setting.ini" only decides whether a dialog starts in the
// folder a file dialog would open by default or in the Documents folder.
class LocalPresetFiles
{
public:
    struct Hooks
    {
        // The window's refresh of mode and rights after a file was applied.
        std::function<void()> refreshModeAndRights;
        // Selects the preset of the record's current index in the preset list.
        std::function<void()> showCurrentPresetIndex;
        // (open, caption, start folder, filter) -> the chosen path, empty when
        // cancelled; QFileDialog's own dialogs when not set.
        std::function<QString(bool open, const QString& caption, const QString& dir, const QString& filter)>
            chooseFile;
    };

    LocalPresetFiles(Ui_MixerWindow* ui, MixerData* mixerData, Hooks hooks = Hooks());

    static const char* const kFilter;
    // "zorpreset", without the dot.
    static const char* const kExtension;
    // The path with ".zorpreset" added when its file name has no extension.
    static QString withPresetExtension(const QString& path);

    // The dialog of Save (open false) or Open; the path, empty when cancelled.
    QString choosePresetFile(bool open);
    // Writes to the chosen path, with the extension added when the name has none.
    void saveLocalPresetFile();
    void openLocalPresetFile();
    // Applies the file when it is a valid preset file; false, with nothing changed
    // or sent, otherwise.
    bool loadLocalPresetFile(const QString& path);
    // Writes the window's settings as a preset file (atomically); false on failure.
    bool writeLocalPresetFile(const QString& path);

    PresetFileApplier& applier() { return m_applier; }

private:
    static QString chooseSaveFile(const QString& caption, const QString& dir, const QString& filter);

    Ui_MixerWindow* m_ui;
    MixerData* m_mixerData;
    Hooks m_hooks;
    PresetFileApplier m_applier;
};
