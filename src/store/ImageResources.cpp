#include "store/ImageResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used at global namespace.
static bool registerImageResources()
{
    Q_INIT_RESOURCE(resources);
    return true;
}

void initImageResources()
{
    static const bool registered = registerImageResources();
    Q_UNUSED(registered);
}
