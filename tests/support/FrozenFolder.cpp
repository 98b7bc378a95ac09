/*
 * Makes a folder read-only while a FrozenFolder lives and, for root, lowers the calling thread's
 * permission-override capabilities so that the mode actually applies. The constructor records
 * whether the folder is frozen and whether capabilities were lowered. The destructor raises the
 * capabilities again before it chmods the folder back, so that the chmod back runs with the rights
 * the thread started with.
 */
#include "FrozenFolder.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zortest {

namespace {

const QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::ExeOther;

// Raises or lowers the permission-override capabilities in the calling thread's
// effective set (they stay in its permitted set, so they can come back).
bool setOverride(bool on)
{
    // Version 3 of the capability structures; pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // All three capability numbers are below 32, so they all sit in the first 32-bit word,
    // data[0].
    const quint32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    if (on)
        data[0].effective |= bits & data[0].permitted;
    else
        data[0].effective &= ~bits;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FrozenFolder::FrozenFolder(const QString& path)
    : m_path(path)
{
    if (!QFile::setPermissions(path, kReadOnly))
        return;
    if (::geteuid() == 0) {
        m_capabilitiesDropped = setOverride(false);
        if (!m_capabilitiesDropped) {
            // If lowering fails, the folder gets owner write back and m_frozen stays false.
            QFile::setPermissions(path, kReadOnly | QFile::WriteOwner);
            return;
        }
    }
    m_frozen = true;
}

FrozenFolder::~FrozenFolder()
{
    if (!m_frozen)
        return;
    if (m_capabilitiesDropped)
        setOverride(true);
    // The restored mode is owner rwx with group and others r-x, whatever mode the folder had
    // before.
    QFile::setPermissions(m_path, kReadOnly | QFile::WriteOwner);
}

} // namespace zortest
