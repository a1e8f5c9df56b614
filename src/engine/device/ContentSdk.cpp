/*
 * Answers for the content library on a desktop, where it reports failure, drops calls by name and
 * says no to questions.
 */
#include "engine/device/ContentSdk.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

class DesktopContentSdk final : public ContentSdk {
public:
    void Initialize(const std::string&, ContentSdkListener listener) override
    {
        Log::Info("The content library is unavailable on the desktop.");
        // The listener runs before Initialize returns, so the caller must be ready for the answer
        // by then.
        listener.onInitialized(false);
    }

    void ShowContentView(ContentSdkListener listener) override
    {
        constexpr int NotInitialized = -1;
        // Reports the view as dismissed at once, with no content id.
        listener.onViewDismissed("", NotInitialized);
    }

    void Call(const std::string& method, const std::vector<std::string>&) override
    {
        Log::Debug("The content library is unavailable; {0} is dropped.", method);
    }

    bool Ask(const std::string&) override { return false; }
};

} // namespace

ContentSdk& ContentSdk::Desktop()
{
    return Global<DesktopContentSdk>();
}

} // namespace Engine
