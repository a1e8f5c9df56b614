#pragma once

#include "app/core/AbstractHandler.h"

namespace social {
class SNSStatus;
enum SNSType : int;
} // namespace social

namespace Verant::Pomlet {

class SnsMainLayer;

/// The game's pages on the social networks: the portal that lists them, sends the player there and shows the rewards
/// for linking and following, which the server hands out. The home island keeps one for as long as it is open.
class SnsHandler final : public AbstractHandler {
public:
    explicit SnsHandler(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

    /// Opens the portal, or sets the open one up again with a fresh status.
    void Open();
    Task<> Unload();
    /// A step of the island's chain of popups that shows nothing.
    void OpenSnsPopupLayer(Callback<> finish) { finish(); }

private:
    Task<> OpenAsync();
    /// None when the call failed; the player has been told.
    Task<Ref<const ::social::SNSStatus>> GetSnsStatus();
    Task<> OnOpenSnsPage(::social::SNSType type);
    Task<> OnFollow();
    Task<> OnOpenHelpPage();
    /// The page of the server's answer, outside the game.
    void OpenOutside(const std::string& url);

    Weak<SnsMainLayer> snsMainLayer;
    /// The player has been sent to a page outside the game during the island's life.
    bool isTryingLinking = false;
};

} // namespace Verant::Pomlet
