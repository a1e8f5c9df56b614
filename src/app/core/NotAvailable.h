#pragma once

#include "app/Prelude.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {

class ILayerHandler;

/// Answers a way into a feature that the game does not have yet, with one toast and one line in the log.
/// Call it before anything is hidden, locked or started.
void NotAvailable(std::string_view feature);

/// Shows a web page in the player's own browser; where the device has none, in the game's own web view under
/// `titleInTheGame`, since the web view does not read the page's own title, or else under the title of the game's page
/// at that address, and then `closedInTheGame` runs once the player closes it there: the player has come back as from
/// the browser.
void OpenInBrowser(const std::string& url, Callback<> closedInTheGame = {}, std::string titleInTheGame = {});

/// Names the layer handler that shows those toasts, and what shows a page in the game under a title where no browser
/// opens it, with what runs once that page closes.
void ShowNotAvailableOn(ILayerHandler& layers,
                        Callback<void(std::string url, std::string title, Callback<> onClose)> showPage = {});

} // namespace Verant::Pomlet
