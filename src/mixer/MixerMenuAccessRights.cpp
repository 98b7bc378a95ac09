// The unit and preset access-rights handlers of MixerMenuUiController.
#include "mixer/AccessRightsEnableMask.h"
#include "mixer/AdminAccessRightsDiag.h"
#include "mixer/LockedAcessRightsDiag.h"
#include "mixer/Logging.h"
#include "mixer/MixerMenuUiController.h"
#include "mixer/PresetAdminAccessRightsDialog.h"
#include "mixer/PresetLockedAccessRightsDialog.h"
#include "mixer/PresetUserAccessRightsDialog.h"
#include "mixer/UserAccessRightsDiag.h"
#include "mixer/data/MixerData.h"

#include <QDebug>

namespace {

// Shows the word, runs the dialog; the accepted word, or nothing.
template <typename Dialog>
std::optional<uint32_t> editRights(uint32_t word, std::optional<uint32_t> mask = std::nullopt)
{
    // Each call makes a fresh dialog and shows the stored word in it; nothing is written back
    // unless the dialog is accepted.
    Dialog dialog;
    dialog.setAccessRights(word);
    // Only these two dialog types declare setEnableMask, so the call is compiled for them alone;
    // without a mask, the boxes keep the enabled state set by the form.
    if constexpr (std::is_same_v<Dialog, UserAccessRightsDiag> ||
                  std::is_same_v<Dialog, LockedAcessRightsDiag>) {
        if (mask)
            dialog.setEnableMask(*mask);
    }
    // A rejected or closed dialog yields an empty optional, which the callers test.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.accessRights();
}

// Lowercase hex without padding; for example, 42 becomes "0x2a".
QString hex(uint32_t word)
{
    return QStringLiteral("0x") + QString::number(word, 16);
}

} // namespace

// The unit-rights handlers share one order: store the accepted word, log it, copy all three rights
// words to every linked unit's status, then send this word. A cancelled dialog changes nothing.
void MixerMenuUiController::onChangeAdminAccessRights()
{
    // The admin dialog is shown without a mask, so all its boxes keep their form state.
    const auto word = editRights<AdminAccessRightsDiag>(m_deviceSystemConfigData->adminAccessRights);
    if (!word)
        return;
    m_deviceSystemConfigData->adminAccessRights = *word;
    qCDebug(lcMixer) << "MixerMenuUiController::onChangeAdminAccessRights()"
                     << "m_mixerData->deviceSystemConfigData.adminAccessRights" << hex(*word);
    mirrorAccessRightsToLinkedUnits();
    sendAdminAccessRights();
}

void MixerMenuUiController::onChangeUserAccessRights()
{
    const DeviceSystemConfigData& config = *m_deviceSystemConfigData;
    // Which user boxes may be changed depends on the current mode and on the admin word.
    const auto word = editRights<UserAccessRightsDiag>(
        config.userAccessRights,
        userRightsEnableMask(m_mixerData->accessRightsResolver.mode(), config.adminAccessRights));
    if (!word)
        return;
    m_deviceSystemConfigData->userAccessRights = *word;
    qCDebug(lcMixer) << "MixerMenuUiController::onChangeUserAccessRights()"
                     << "m_mixerData->deviceSystemConfigData.userAccessRights" << hex(*word);
    mirrorAccessRightsToLinkedUnits();
    sendUserAccessRights();
}

void MixerMenuUiController::onChangeLockAccessRights()
{
    const DeviceSystemConfigData& config = *m_deviceSystemConfigData;
    // The locked mask depends on the mode and on both the user and the admin words.
    const auto word = editRights<LockedAcessRightsDiag>(
        config.lockedAcessRights, lockedRightsEnableMask(m_mixerData->accessRightsResolver.mode(),
                                                         config.userAccessRights, config.adminAccessRights));
    if (!word)
        return;
    m_deviceSystemConfigData->lockedAcessRights = *word;
    qCDebug(lcMixer) << "MixerMenuUiController::onChangeLockAccessRights()"
                     << "m_mixerData->deviceSystemConfigData.lockedAcessRights" << hex(*word);
    mirrorAccessRightsToLinkedUnits();
    sendLockedAccessRights();
}

// The preset-rights handlers only store and send: they do not log, mirror to linked units or apply
// an enable mask.
void MixerMenuUiController::onPresetAdminAccessRightsAction()
{
    const auto word =
        editRights<PresetAdminAccessRightsDialog>(m_deviceSystemConfigData->presetAdminAccessRights);
    if (!word)
        return;
    m_deviceSystemConfigData->presetAdminAccessRights = *word;
    sendPresetAdminAccessRights();
}

void MixerMenuUiController::onPresetUserAccessRightsAction()
{
    const auto word =
        editRights<PresetUserAccessRightsDialog>(m_deviceSystemConfigData->presetUserAccessRights);
    if (!word)
        return;
    m_deviceSystemConfigData->presetUserAccessRights = *word;
    sendPresetUserAccessRights();
}

void MixerMenuUiController::onPresetLockedAccessRightsAction()
{
    const auto word =
        editRights<PresetLockedAccessRightsDialog>(m_deviceSystemConfigData->presetLockedAcessRights);
    if (!word)
        return;
    m_deviceSystemConfigData->presetLockedAcessRights = *word;
    sendPresetLockedAccessRights();
}
