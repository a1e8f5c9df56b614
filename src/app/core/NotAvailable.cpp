#include "app/core/NotAvailable.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/device/Browser.h"

namespace Verant::Pomlet {

namespace {

struct NotAvailableToasts {
    Weak<ILayerHandler> layers;
    Callback<void(std::string url, std::string title, Callback<> onClose)> showPage;
};

void Toast(const std::string& text)
{
    if (const Ref<ILayerHandler> layers = Global<NotAvailableToasts>().layers)
        layers->AddToast(text);
}

} // namespace

void ShowNotAvailableOn(ILayerHandler& layers,
                        Callback<void(std::string url, std::string title, Callback<> onClose)> showPage)
{
    Global<NotAvailableToasts>().layers = &layers;
    Global<NotAvailableToasts>().showPage = std::move(showPage);
}

void NotAvailable(std::string_view feature)
{
    Log::Info("Not available yet: {0}", feature);
    Toast(Localize("この機能は\nもうすぐ遊べるようになります"));
}

void OpenInBrowser(const std::string& url, Callback<> closedInTheGame, std::string titleInTheGame)
{
    if (Engine::Browser::Get().Open(url))
        return;
    // The browser has written to the log why it did not start. A desktop may have none: the game shows the page
    // itself, and only where it cannot says that nothing opened.
    const auto& showPage = Global<NotAvailableToasts>().showPage;
    // A page of the game's own site keeps its title there, as when the game opens it itself.
    if (titleInTheGame.empty())
        titleInTheGame = ExternalUrl::TitleOf(url);
    if (showPage && !url.empty())
        showPage(url, std::move(titleInTheGame), std::move(closedInTheGame));
    else
        Toast(Localize("ブラウザをひらけませんでした"));
}

} // namespace Verant::Pomlet
