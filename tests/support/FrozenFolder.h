#pragma once

#include <QString>

namespace zortest {

// Takes the write permission of a folder while the object lives: no file can be
// created, removed or renamed in it, yet the files in it stay writable. Root ignores
// permissions, so for root the calling thread also gives up its right to override them
// (its effective capabilities) until the object goes. Undone on destruction.
class FrozenFolder
{
public:
    explicit FrozenFolder(const QString& path);
    ~FrozenFolder();
    FrozenFolder(const FrozenFolder&) = delete;
    FrozenFolder& operator=(const FrozenFolder&) = delete;

    // False when the folder could not be frozen here (then nothing was changed).
    bool isFrozen() const { return m_frozen; }

private:
    QString m_path;
    bool m_frozen = false;
    bool m_capabilitiesDropped = false;
};

} // namespace zortest
