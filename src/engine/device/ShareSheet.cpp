#include "engine/device/ShareSheet.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

class DesktopShareSheet final : public ShareSheet {
public:
    bool Share(const SharedItem&) override
    {
        Log::Info("Sharing is unavailable on the desktop.");
        return false;
    }
};

} // namespace

ShareSheet& ShareSheet::Desktop()
{
    return Global<DesktopShareSheet>();
}

} // namespace Engine
