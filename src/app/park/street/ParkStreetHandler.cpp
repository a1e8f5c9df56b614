/*
 * Opens the park's help page as a web popup on the middle layer, in a coroutine that is started
 * and forgotten, so the caller never waits.
 */
#include "app/park/street/ParkStreetHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/ui/web/WebViewLayer.h"

namespace Verant::Pomlet::Park {

void ParkStreetHandler::OpenHelpPopup()
{
    OpenParkHelpPage().Forget();
}

Task<> ParkStreetHandler::OpenParkHelpPage()
{
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::HelpPark, false, {}, {});
}

} // namespace Verant::Pomlet::Park
