#include "app/core/NotAvailable.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/device/Browser.h"

namespace Verant::Pomlet {

namespace {

struct NotAvailableToasts {
    Weak<ILayerHandler> layers;
};

void Toast(const std::string& text)
{
    if (const Ref<ILayerHandler> layers = Global<NotAvailableToasts>().layers)
        layers->AddToast(text);
}

} // namespace

void ShowNotAvailableOn(ILayerHandler& layers)
{
    Global<NotAvailableToasts>().layers = &layers;
}

void NotAvailable(std::string_view feature)
{
    Log::Info("Not available yet: {0}", feature);
    Toast(Localize("この機能は\nもうすぐ遊べるようになります"));
}

void OpenInBrowser(const std::string& url)
{
    // The browser has written to the log why it did not start; the player only hears that it did not.
    if (!Engine::Browser::Get().Open(url))
        Toast(Localize("ブラウザをひらけませんでした"));
}

} // namespace Verant::Pomlet
