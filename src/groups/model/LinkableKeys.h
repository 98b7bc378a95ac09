#pragma once

#include <QStringList>

// The 246 parameter keys that group links govern; complete before main()
// runs and never changed.
extern const QStringList linkableKeys;
