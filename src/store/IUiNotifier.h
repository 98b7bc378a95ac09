#pragma once

#include <QString>

// Told of every key the user interface's updater writes, with the value's bytes.
class IUiNotifier
{
public:
    virtual void notify(const QString& key, const void* data, int len) = 0;

protected:
    ~IUiNotifier() = default;
};
