/*
 * Recomputes the effective rights word whenever the mode or the lock flag changes, reading the
 * lock flag and the rights words from a source it does not own.
 */
#include "store/AccessRightsResolver.h"

#include "store/Logging.h"

#include <QDebug>

void AccessRightsResolver::setMode(int mode)
{
    m_mode = mode;
    update();
}

void AccessRightsResolver::setLocked(bool locked)
{
    if (!m_source) {
        qCDebug(lcStore) << "AccessRightsResolver::setLocked(): no source";
        return;
    }
    // The flag is written into the source itself, so the owner's record sees the new lock state.
    m_source->lockUnit = locked ? 1u : 0u;
    update();
}

bool AccessRightsResolver::isLocked() const
{
    // With no source the unit counts as unlocked.
    return m_source && m_source->lockUnit != 0;
}

void AccessRightsResolver::update()
{
    if (!m_source) {
        // Without a source the stored words are taken as 0: mode 0 or 1 gets no rights and every
        // other mode gets all rights.
        setRights(select(false, m_mode, 0, 0, 0, AllRights));
        return;
    }
    // The developer word is AllRights on both paths; the source has no developer word.
    setRights(select(m_source->lockUnit != 0, m_mode, m_source->lockedAcessRights, m_source->userAccessRights,
                     m_source->adminAccessRights, AllRights));
}
