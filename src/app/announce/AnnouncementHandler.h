#pragma once

#include "app/announce/AnnounceAlready.h"
#include "app/core/AbstractHandler.h"
#include "app/core/tracking/UserEvent.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace announcement {
class AnnouncementDetailReply;
class AnnouncementListReply;
class AnnouncementPopupReply;
} // namespace announcement
namespace announcement_enum {
enum AnnouncementButtonSchemeType : int;
}
namespace giftcampaign {
class AchieveSimpleCampaignReply;
}

namespace Verant::Pomlet {

class AnnounceLayer;
class AnnouncePager;
enum class LocalSaveKey;

/// The game's news: the list, one announcement, and the run of news popups that greets the player on the island. It
/// carries out what an announcement's button does: a link of the game, a page in the browser or in the game, a
/// reward claimed before the page opens, or forgetting what was read. The home island keeps one while it is open.
class AnnouncementHandler final : public AbstractHandler {
public:
    /// Follows a link of the game, told whether it came from a popup or from the list.
    using LinkRouter = Callback<void(const std::string&, ComeFrom)>;

    /// `popup` is what came with the island, or none.
    AnnouncementHandler(IAppHandlers& appHandlers, LinkRouter onScheme,
                        Ref<const ::announcement::AnnouncementPopupReply> popup, std::string securePassword);

    /// The news popups that the player has not seen. `onFinish` hears true when the last was closed, false when there
    /// was nothing to show; a button that leads elsewhere ends the run without it.
    void OpenAnnouncementPopup(Callback<void(bool)> onFinish);
    /// The news list.
    void OpenAnnouncementList();
    /// One announcement from the list, in the list's screen.
    void OpenAnnouncement(int announcementId);
    /// One announcement as a popup, as a link asks for it; it counts as read nowhere.
    void OpenPopupDetail(int announcementId);
    /// Takes the news screens away; `force` without their transitions.
    Task<> Unload(bool force);

    /// The read key of an announcement: its id, or for a step-up sale the sale's start in seconds before the id, so
    /// that each run of the sale is read anew.
    static std::string ReadKey(const ::announcement::AnnouncementDetailReply& detail, std::int64_t stepUpStartAt);
    /// The purchase link of a step-up popup's button, with the step-up's product and period filled in; empty for a
    /// parameter that is no purchase.
    static std::string StepUpPurchaseParameter(const std::string& parameter, std::int64_t productNo,
                                               std::int64_t startAt, std::int64_t endAt);
    /// The player's id, encrypted under the password with the partner placeholder as salt, in URL-safe Base64
    /// without padding.
    static std::string PartnerParameter(std::uint64_t mid, const std::string& password);

private:
    Task<> OpenAnnouncementPopupAsync();
    void OpenPopupDetail();
    Task<> OpenNextPopupAsync();
    Task<> OpenPopupDetailAsync(int announcementId);
    Task<> OpenAnnouncementListAsync();
    Task<> OpenAnnouncementAsync(int announcementId);
    void OnClosePopup();
    void OnScheme(::announcement_enum::AnnouncementButtonSchemeType type, const std::string& scheme,
                  const std::string& buttonReward, bool isPopup);
    Task<> OnSchemeAsync(::announcement_enum::AnnouncementButtonSchemeType type, std::string scheme,
                         std::string buttonReward, bool isPopup);
    Task<Ref<const ::announcement::AnnouncementListReply>> LoadList();
    Task<Ref<const ::announcement::AnnouncementDetailReply>> LoadDetail(int announcementId);
    Task<Ref<const ::giftcampaign::AchieveSimpleCampaignReply>> SendAchieveSimpleCampaignRequest(std::string reward);
    /// Reads the belongings and the wallet again once a campaign's gift has been given.
    Task<> CountTheGift();
    Task<> OpenWebView(std::string url, std::string title, bool stretch);
    void RemovePagerAndBlocker();
    std::string AlreadyJson(LocalSaveKey key) const;
    void SetAlreadyJson(LocalSaveKey key, const std::string& json);

    std::string userName;
    std::string mycode;
    std::uint64_t mid = 0;
    std::string password;
    Ref<const ::announcement::AnnouncementPopupReply> announcementPopup;
    /// The news popups still to show, each the reply's own or rewritten for its step.
    std::vector<Ref<const ::announcement::AnnouncementDetailReply>> detailList;
    Weak<AnnounceLayer> content;
    Weak<AnnouncePager> pager;
    LinkRouter onScheme;
    Callback<void(bool)> onAnnouncementFinish;
    int openedAnnounceId = 0;
    /// The wait between two popups.
    Subscription disposable;
};

} // namespace Verant::Pomlet
