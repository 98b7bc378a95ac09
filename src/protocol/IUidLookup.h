#pragma once

#include "protocol/Uid.h"

#include <QString>

// Parameter keys to wire addresses, as the command sender needs them. The key table
// of the store implements it.
class IUidLookup
{
public:
    // The address of the key; all zero for a text that no entry has.
    virtual Uid uidForKey(const QString& key) const = 0;
    // True for the addresses whose values must stay out of the log: the keys that end
    // in "Password" and the records that carry mode or preset passwords.
    virtual bool isSecretUid(const Uid& uid) const = 0;

protected:
    ~IUidLookup() = default;
};
