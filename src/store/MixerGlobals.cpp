/*
 * Holds the mixer-window globals and answers the link and output-mute queries by passing each one
 * to the installed controller. Each query falls back to false, with a debug line, while its
 * controller pointer is still null.
 */
#include "store/MixerGlobals.h"

#include "store/ILinkController.h"
#include "store/IOutputMuteController.h"
#include "store/Logging.h"

#include <QDebug>

Device* currentDevice = nullptr;
bool isLoadingPreset = false;
ILinkController* linkController = nullptr;
IOutputMuteController* outputMuteController = nullptr;

bool isInputLinked()
{
    // The null check lets callers ask before any controller is installed; false then reads as
    // unlinked or unmuted.
    if (!linkController) {
        qCDebug(lcStore) << "isInputLinked(): no link controller";
        return false;
    }
    return linkController->isInputLinked();
}

bool isOutputLinked()
{
    if (!linkController) {
        qCDebug(lcStore) << "isOutputLinked(): no link controller";
        return false;
    }
    return linkController->isOutputLinked();
}

bool isOutput1Muted()
{
    if (!outputMuteController) {
        qCDebug(lcStore) << "isOutput1Muted(): no output mute controller";
        return false;
    }
    return outputMuteController->isOutput1Muted();
}

bool isOutput2Muted()
{
    if (!outputMuteController) {
        qCDebug(lcStore) << "isOutput2Muted(): no output mute controller";
        return false;
    }
    return outputMuteController->isOutput2Muted();
}
