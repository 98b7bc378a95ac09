// Feeds arbitrary attribute bodies to the incoming data updater, as a unit's records.
// The first byte picks the record; the rest is the body.
#include "FuzzSupport.h"
#include "store/IUiNotifier.h"
#include "store/IncomingDataUpdater.h"
#include "store/SubjectStore.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Touches every notified byte, so that a notification past its data is caught.
class CheckingNotifier final : public IUiNotifier
{
public:
    void notify(const QString& key, const void* data, int len) override
    {
        if (key.isEmpty() || len < 0 || (len > 0 && !data))
            abort();
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (int i = 0; i < len; ++i)
            m_sum += bytes[i];
    }

private:
    unsigned m_sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::silenceLog();
    static SubjectStore* store = new SubjectStore;
    static CheckingNotifier notifier;
    static IncomingDataUpdater* updater = [] {
        auto* u = new IncomingDataUpdater(store);
        u->setNotifier(&notifier);
        return u;
    }();

    if (size == 0 || size > 1u << 20)
        return 0;
    const void* body = data + 1;
    const int length = int(size - 1);
    switch (data[0] % 8) {
    case 0:
        updater->updateDeviceInitSubjects(body, length);
        break;
    case 1:
        updater->updateDspParameters(body, length);
        break;
    case 2:
        updater->updateModes(body, length);
        break;
    case 3:
        updater->updateVersions(body, length);
        break;
    case 4:
        updater->updateSystemConfig(body, length);
        break;
    case 5:
        updater->updateGainLevels(body, length);
        break;
    case 6:
        updater->updatePresetNames(body, length);
        break;
    default:
        updater->updateRecallPreset(body, length);
        break;
    }
    return 0;
}
