/*
 * The desktop's share sheet logs what would have been shared, leaving out an empty url or picture,
 * and returns false so that callers know nothing was handed over.
 */
#include "engine/device/ShareSheet.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

class DesktopShareSheet final : public ShareSheet {
public:
    bool Share(const SharedItem& item) override
    {
        Log::Info("Sharing is unavailable on the desktop. It would share \"{0}\"{1}{2}", item.text,
                  item.url.empty() ? "" : " with " + item.url,
                  item.imagePath.empty() ? "" : " and the picture " + item.imagePath);
        return false;
    }
};

} // namespace

ShareSheet& ShareSheet::Desktop()
{
    return Global<DesktopShareSheet>();
}

} // namespace Engine
