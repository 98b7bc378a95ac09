/*
 * Stretches test time-outs by a factor read from the environment anew on every call; int()
 * truncates, so 333 ms at 1.5 gives 499.
 */
#include "Timeouts.h"

#include <QString>
#include <QtGlobal>

namespace zortest {

double timeoutScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("ZOR_TEST_TIMEOUT_SCALE").toDouble(&ok);
    return ok && scale >= 1.0 && scale <= 100.0 ? scale : 1.0;
}

int timeout(int ms)
{
    return int(ms * timeoutScale());
}

} // namespace zortest
