/*
 * Decides which news the player sees and opens it, either as a run of popups from the reply given
 * at construction, as one popup by id, or as the list with its details. The run filters the reply
 * into a queue, then shows one entry at a time, each close starting a short timer for the next.
 * The queue, the timer and the weak handles to the page count and the news layer are shared by
 * these paths. Every button comes back to one scheme handler, which ends the run before it opens a
 * page or follows a link.
 */
#include "app/announce/AnnouncementHandler.h"

#include "app/announce/AnnounceLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/Version.h"
#include "app/core/WebViewDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "engine/core/Strings.h"
#include "engine/reactive/Streams.h"
#include "framework/data/Encryptor.h"

#include "announcement/announcement.client.h"
#include "billing/billing.pb.h"
#include "giftcampaign/giftcampaign.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

using ::announcement::AnnouncementDetailReply;
using ::announcement_enum::AnnouncementButtonSchemeType;

/// The placeholder of the partner parameter in an address, which is also the salt of its encryption.
constexpr std::string_view PartnerSdkParam = "[kwelp_nfa_drzuy]";
/// The wait between one news popup's close and the next.
constexpr double PopupGapSeconds = 0.35;
/// The most steps a step-up sale has.
constexpr int LastStep = 4;

/// The step of a step-up sale that shows now: the one after those bought.
int StepShown(const ::billing::UserStepUpData& record)
{
    // The clamp keeps the result a real step: 0 bought gives 1, 2 bought gives 3, and 4 bought
    // gives 5, held at 4, so the last step goes on showing once all are bought.
    return std::clamp(record.gp_step_up_consecutive_buy_cnt() + 1, 1, LastStep);
}

} // namespace

// `popup` may be null; the run of popups then ends at once and reports that nothing showed.
AnnouncementHandler::AnnouncementHandler(IAppHandlers& appHandlers, LinkRouter router,
                                         Ref<const ::announcement::AnnouncementPopupReply> popup,
                                         std::string securePassword)
    : AbstractHandler(appHandlers),
      password(std::move(securePassword)),
      announcementPopup(std::move(popup)),
      onScheme(std::move(router))
{
    // Read once here: every layer, address and partner parameter made later uses these copies, not
    // the account's current values.
    const IUserAccountModel& account = UserModel().Account();
    userName = account.HomName().Value();
    mycode = account.Mycode();
    mid = account.Mid();
}

// The key under which a popup is remembered as read. A step-up sale puts its start before the id,
// so the same announcement shows again when the sale starts anew: start 1700000000000 and id 42
// give "170000000042", while a plain announcement 42 gives "42". The filter and the marking must
// both use this function, or a read popup would come back.
std::string AnnouncementHandler::ReadKey(const AnnouncementDetailReply& detail, std::int64_t stepUpStartAt)
{
    if (!detail.is_step_up_event_pop())
        return std::to_string(detail.announcement_id());
    return std::to_string(stepUpStartAt / 1000) + std::to_string(detail.announcement_id());
}

// Fills the sale's product number, start and end into the announcement's template. With product 7,
// start 100 and end 200, "purchase/a/b/c/d" becomes "purchase/a/b/7/c/100/200/d". A template of
// fewer than five parts, or of another kind, gives an empty text, and `OnSchemeAsync` then opens
// nothing for the button.
std::string AnnouncementHandler::StepUpPurchaseParameter(const std::string& parameter, std::int64_t productNo,
                                                         std::int64_t startAt, std::int64_t endAt)
{
    const std::vector<std::string> parts = Split(parameter, "/");
    if (parts.size() < 5 || parts[0] != "purchase")
        return {};
    // Purchase, shop, product, product number, premium number, start, end and price.
    return Format("purchase/{0}/{1}/{2}/{3}/{4}/{5}/{6}", parts[1], parts[2], productNo, parts[3], startAt, endAt,
                  parts[4]);
}

std::string AnnouncementHandler::PartnerParameter(std::uint64_t mid, const std::string& password)
{
    const Trellis::Encryptor encryptor(password, PartnerSdkParam);
    std::string text = encryptor.Encrypt(std::to_string(mid));
    // The trailing padding goes, and the two replacements below swap '+' and '/' for '-' and '_',
    // since those characters have meanings of their own within an address.
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

std::string AnnouncementHandler::AlreadyJson(LocalSaveKey key) const
{
    return LocalData().GetValue<std::string>(key, "");
}

// Empty text deletes the key, which `AlreadyJson` reads back as empty text, so clearing a record
// and never having had one look the same.
void AnnouncementHandler::SetAlreadyJson(LocalSaveKey key, const std::string& json)
{
    if (json.empty())
        LocalData().DeleteKey(key);
    else
        LocalData().SetValue(key, json);
}

Task<Ref<const ::announcement::AnnouncementListReply>> AnnouncementHandler::LoadList()
{
    ::announcement::ClientVersionRequest request;
    request.set_client_version(std::string(Version::Text));
    // The lambda holds its own copy of the request, so the call does not depend on this function's
    // local.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::announcement::AnnouncementClient(invoker).List(request); });
    // A failed call becomes null, which `OpenAnnouncementListAsync` checks before it adds a layer.
    co_return result.Error ? nullptr : Ref<const ::announcement::AnnouncementListReply>(result.Result);
}

// Null on failure, as with the list; both callers then leave the screen as it is.
Task<Ref<const AnnouncementDetailReply>> AnnouncementHandler::LoadDetail(int announcementId)
{
    ::announcement::AnnouncementDetailRequest request;
    request.set_announcement_id(announcementId);
    request.set_client_version(std::string(Version::Text));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::announcement::AnnouncementClient(invoker).Detail(request); });
    co_return result.Error ? nullptr : Ref<const AnnouncementDetailReply>(result.Result);
}

Task<> AnnouncementHandler::CountTheGift()
{
    // The gift went straight into the belongings or the wallet: both are read again, so that the header and every
    // list count it from now on, while the page opens.
    co_await UserModel().Operator().ForceLoadUserItemAsync();
    // Starts only after the items have been read; the two reads do not run side by side.
    co_await UserModel().Operator().LoadBalanceTask();
}

Task<Ref<const ::giftcampaign::AchieveSimpleCampaignReply>>
AnnouncementHandler::SendAchieveSimpleCampaignRequest(std::string reward)
{
    ::giftcampaign::AchieveSimpleCampaignRequest request;
    request.set_simple_gift_campaign_id(std::move(reward));
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::giftcampaign::GiftCampaignClient(invoker).AchieveSimpleCampaign(request);
    });
    co_return result.Error ? nullptr : Ref<const ::giftcampaign::AchieveSimpleCampaignReply>(result.Result);
}

// The callback is kept as a member because the run ends in a later call, when the last popup
// closes. It receives false when there was no popup to show and true once the last one has closed.
void AnnouncementHandler::OpenAnnouncementPopup(Callback<void(bool)> onFinish)
{
    onAnnouncementFinish = std::move(onFinish);
    OpenAnnouncementPopupAsync().Forget();
}

Task<> AnnouncementHandler::OpenAnnouncementPopupAsync()
{
    if (!announcementPopup) {
        onAnnouncementFinish(false);
        co_return;
    }
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    detailList.clear();
    for (const AnnouncementDetailReply& detail : announcementPopup->detail_list())
        detailList.push_back(PartOf(announcementPopup, detail));
    // Only the first step-up record counts, here and in `OpenNextPopupAsync`; null means that the
    // player has no such sale.
    const ::billing::UserStepUpData* stepUp =
        announcementPopup->step_up_data_list().empty() ? nullptr : &announcementPopup->step_up_data_list(0);

    // A badged announcement lights the news badge the first time it comes.
    AnnounceAlready alreadyBadge(AlreadyJson(LocalSaveKey::AnnounceBadgeAlready));
    bool noticeDue = false;
    // Looks at the whole reply before the filter below, so an announcement that is badged but not
    // a popup, or already read, can still light the badge. This record is separate from the one of
    // read popups.
    for (const auto& detail : detailList) {
        const std::string id = std::to_string(detail->announcement_id());
        if (detail->is_badged() && !alreadyBadge.ContainsAlready(id)) {
            alreadyBadge.AddAlready(id, detail->end_date());
            noticeDue = true;
        }
    }
    SetAlreadyJson(LocalSaveKey::AnnounceBadgeAlready, alreadyBadge.ToJson(now));

    const AnnounceAlready already(AlreadyJson(LocalSaveKey::AnnounceAlready));
    // Runs from the back because erasing moves only the entries behind the index, which have been
    // checked already. The signed index lets the loop end at -1, which is also where it starts for
    // an empty list.
    for (auto index = std::ssize(detailList) - 1; index >= 0; --index) {
        const Ref<const AnnouncementDetailReply> detail = detailList[index];
        const auto drop = [&] { detailList.erase(detailList.begin() + index); };
        // Without a record there is neither a step to match nor a start for the read key, so the
        // sale cannot be shown.
        if (detail->is_step_up_event_pop() && !stepUp) {
            drop();
            continue;
        }
        if (already.ContainsAlready(ReadKey(*detail, stepUp ? stepUp->start_at() : 0)) || !detail->is_popup()) {
            drop();
            continue;
        }
        if (stepUp && detail->is_step_up_event_pop()) {
            // A sale has an announcement for each step, and only that of the current step stays:
            // with 2 bought, the one whose count is 3.
            if (detail->consecutive_buy_cnt() != StepShown(*stepUp)) {
                drop();
                continue;
            }
            // The button leads to the purchase of the step that shows.
            AnnouncementDetailReply rewritten = *detail;
            rewritten.set_button_scheme_param(StepUpPurchaseParameter(
                detail->button_scheme_param(), stepUp->product_no(), stepUp->start_at(), stepUp->end_at()));
            rewritten.set_button_label(Localize("ご購入はこちら"));
            detailList[index] = Share(std::move(rewritten));
        }
    }

    // A lone popup gets neither a page count nor a blocker. The blocker lies on the middle layer,
    // below the popups and the count at the front.
    if (detailList.size() >= 2) {
        co_await LayerHandler().AddLayerAsync<AnnounceBlocker>(LayerType::Middle, SubLayerType::AnnounceBlocker);
        const Ref<AnnouncePager> shown =
            co_await LayerHandler().AddLayerAsync<AnnouncePager>(LayerType::Front, SubLayerType::AnnouncePager);
        pager = shown;
        // Starts at 0 because `OpenNextPopupAsync` counts up before each popup, the first
        // included: of three popups, the first shows as 1 of 3.
        shown->Setup(0, static_cast<int>(detailList.size()));
    }
    if (noticeDue) {
        UserModel().Operator().AddNoticeKey(NoticeType::Infomation);
        LocalData().SetValue(LocalSaveKey::ShowInformationBadge, true);
    }
    // Also called with an empty queue, since that is where the callback learns that nothing
    // showed.
    OpenPopupDetail();
}

void AnnouncementHandler::OpenPopupDetail()
{
    OpenNextPopupAsync().Forget();
}

// Shows the front of the queue and takes it out, so that `OnClosePopup` can tell from what is left
// whether another follows.
Task<> AnnouncementHandler::OpenNextPopupAsync()
{
    if (detailList.empty()) {
        onAnnouncementFinish(false);
        co_return;
    }
    if (const Ref<AnnouncePager> shown = pager.Lock())
        shown->Increment();
    // Holds its own reference, as the entry is erased from the queue below while the layer still
    // needs it.
    const Ref<const AnnouncementDetailReply> detail = detailList.front();
    // The popup counts as read once it shows, whether or not the player reads it to the end.
    const ::billing::UserStepUpData* stepUp =
        announcementPopup->step_up_data_list().empty() ? nullptr : &announcementPopup->step_up_data_list(0);
    if (!detail->is_step_up_event_pop() || stepUp) {
        AnnounceAlready already(AlreadyJson(LocalSaveKey::AnnounceAlready));
        // Must be the same key that the filter looks up. It is saved before the layer is awaited,
        // together with the announcement's end date.
        already.AddAlready(ReadKey(*detail, stepUp ? stepUp->start_at() : 0), detail->end_date());
        SetAlreadyJson(LocalSaveKey::AnnounceAlready, already.ToJson(TimeUtility::GetCurrentUnixTimestampMillis()));
    }
    detailList.erase(detailList.begin());

    const Ref<AnnounceLayer> layer =
        co_await LayerHandler().AddLayerAsync<AnnounceLayer>(LayerType::Front, SubLayerType::AnnounceLayer);
    content = layer;
    layer->SetupUser(userName, mycode);
    UserEventTracker::AnnouncementEvent(detail->announcement_id());
    openedAnnounceId = detail->announcement_id();
    // The page count exists only in a run of two or more, so its presence tells whether to leave
    // room for it. This has to come before `SetupDetail`, which lays out the card.
    layer->SetPaged(static_cast<bool>(pager.Lock()));
    layer->SetupDetail(detail, true,
                       {this, [this](AnnouncementButtonSchemeType type, const std::string& scheme,
                                     const std::string& reward) { OnScheme(type, scheme, reward, true); }},
                       {this, [this] { OnClosePopup(); }});
    // The page count stays over the news, also as other screens of its canvas come and go.
    if (const Ref<AnnouncePager> shown = pager.Lock())
        shown->MoveFront();
}

void AnnouncementHandler::OnClosePopup()
{
    if (!detailList.empty()) {
        // The timer is kept in a member so that a button or `Unload` can cancel the next popup
        // during the gap.
        disposable = Streams::Timer(PopupGapSeconds).Subscribe(this, [this](Unit) { OpenPopupDetail(); });
        return;
    }
    RemovePagerAndBlocker();
    onAnnouncementFinish(true);
}

// Also runs after a lone popup and for buttons of the list, when neither layer was added by a run.
// It does not wait for the removals.
void AnnouncementHandler::RemovePagerAndBlocker()
{
    LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::AnnouncePager}).Forget();
    LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::AnnounceBlocker}).Forget();
}

// Shows one announcement by its id, apart from the run: it is not checked against the read record
// nor marked in it, and no popup follows its close.
void AnnouncementHandler::OpenPopupDetail(int announcementId)
{
    OpenPopupDetailAsync(announcementId).Forget();
}

Task<> AnnouncementHandler::OpenPopupDetailAsync(int announcementId)
{
    const Ref<const AnnouncementDetailReply> detail = co_await LoadDetail(announcementId);
    if (!detail)
        co_return;
    const Ref<AnnounceLayer> layer =
        co_await LayerHandler().AddLayerAsync<AnnounceLayer>(LayerType::Front, SubLayerType::AnnounceLayer);
    layer->SetupUser(userName, mycode);
    UserEventTracker::AnnouncementEvent(announcementId);
    openedAnnounceId = announcementId;
    layer->SetPaged(false);
    layer->SetupDetail(detail, true,
                       {this, [this](AnnouncementButtonSchemeType type, const std::string& scheme,
                                     const std::string& reward) { OnScheme(type, scheme, reward, true); }});
}

void AnnouncementHandler::OpenAnnouncementList()
{
    OpenAnnouncementListAsync().Forget();
}

Task<> AnnouncementHandler::OpenAnnouncementListAsync()
{
    // The list is loaded before the layer is added, so a failed call opens no empty page.
    const Ref<const ::announcement::AnnouncementListReply> list = co_await LoadList();
    if (!list)
        co_return;
    UserEventTracker::TrackEvent(UserEvent::AnnouncementOpen);
    const Ref<AnnounceLayer> layer =
        co_await LayerHandler().AddLayerAsync<AnnounceLayer>(LayerType::Front, SubLayerType::AnnounceLayer);
    // Kept so that `OpenAnnouncementAsync` can put a chosen entry's detail into this same layer.
    content = layer;
    layer->SetupUser(userName, mycode);
    layer->Setup(list, {this, [this](int id) { OpenAnnouncement(id); }}, LocalData());
}

void AnnouncementHandler::OpenAnnouncement(int announcementId)
{
    OpenAnnouncementAsync(announcementId).Forget();
}

Task<> AnnouncementHandler::OpenAnnouncementAsync(int announcementId)
{
    Ref<const AnnouncementDetailReply> detail = co_await LoadDetail(announcementId);
    // Locked only after the load, since the player may have closed the list meanwhile; the detail
    // is then dropped.
    const Ref<AnnounceLayer> layer = content.Lock();
    if (!detail || !layer)
        co_return;
    UserEventTracker::AnnouncementEvent(announcementId);
    openedAnnounceId = announcementId;
    if (detail->is_step_up_event_pop()) {
        // From the list, a step-up sale leads to the premium currency shop of the island.
        AnnouncementDetailReply rewritten = *detail;
        rewritten.set_button_scheme_param("jump/island/gpshop");
        rewritten.set_button_label(Localize("ご購入はこちら"));
        detail = Share(std::move(rewritten));
    }
    layer->SetupDetail(detail, false,
                       {this, [this](AnnouncementButtonSchemeType type, const std::string& scheme,
                                     const std::string& reward) { OnScheme(type, scheme, reward, false); }});
}

void AnnouncementHandler::OnScheme(AnnouncementButtonSchemeType type, const std::string& scheme,
                                   const std::string& buttonReward, bool isPopup)
{
    OnSchemeAsync(type, scheme, buttonReward, isPopup).Forget();
}

// Takes its texts by value: the task goes on after `OnScheme` has returned, when references to the
// caller's strings might no longer hold.
Task<> AnnouncementHandler::OnSchemeAsync(AnnouncementButtonSchemeType type, std::string scheme,
                                          std::string buttonReward, bool isPopup)
{
    // A button ends the run of popups: what remains waits for the next arrival.
    RemovePagerAndBlocker();
    detailList.clear();
    // A timer left running would find the queue empty and report through the callback that nothing
    // showed.
    disposable.Dispose();
    // Comes before the check for an empty scheme, as this button needs none. With both records
    // gone, read popups can show again and the badge can light again.
    if (type == ::announcement_enum::CACHE_RESET) {
        SetAlreadyJson(LocalSaveKey::AnnounceAlready, {});
        SetAlreadyJson(LocalSaveKey::AnnounceBadgeAlready, {});
        co_return;
    }
    if (scheme.empty())
        co_return;
    if (type == ::announcement_enum::BUTTON_SCHEME_TYPE_URL || type == ::announcement_enum::WEB_VIEW ||
        type == ::announcement_enum::WEB_VIEW_FULL) {
        // The reward is claimed before the page opens. Any status other than accepted skips the
        // toast and the reload, but the page still opens.
        if (!buttonReward.empty()) {
            const auto reply = co_await SendAchieveSimpleCampaignRequest(buttonReward);
            // The pipeline has told of a failed call; the page is not opened then.
            if (!reply)
                co_return;
            if (reply->status() == ::giftcampaign_enum::REQUEST_ACCEPTED) {
                LayerHandler().AddNewsToast(ToastType::Gift, Localize("報酬をお送りしました"));
                CountTheGift().Forget();
            }
        }
        std::string url = WebViewDefine::ReplaceMyCodeAndNickName(scheme, mycode, userName);
        // The encryption runs only for addresses that hold the placeholder.
        if (url.find(PartnerSdkParam) != std::string::npos)
            url = ReplaceAll(url, PartnerSdkParam, PartnerParameter(mid, password));
        if (type == ::announcement_enum::BUTTON_SCHEME_TYPE_URL) {
            OpenInBrowser(url);
            co_return;
        }
        // A scheme for a page inside the app may carry a title after a comma: "page,News" opens
        // "page" under the title "News". Parts after the second are ignored, and without a comma
        // the whole text is the address.
        const std::vector<std::string> parts = Split(url, ",");
        const bool stretch = type == ::announcement_enum::WEB_VIEW_FULL;
        if (parts.size() >= 2)
            co_await OpenWebView(parts[0], parts[1], stretch);
        else
            co_await OpenWebView(url, {}, stretch);
        co_return;
    }
    // In-app links lose both ordinary and full-width spaces, wherever they stand, before they
    // reach the router.
    std::string link = ReplaceAll(ReplaceAll(scheme, " ", ""), "\u3000", "");
    UserEventTracker::AnnouncementTapEvent(openedAnnounceId);
    // The router is told whether the link came from a popup or from the list's detail.
    onScheme(link, isPopup ? ComeFrom::Popup : ComeFrom::Announce);
}

Task<> AnnouncementHandler::OpenWebView(std::string url, std::string title, bool stretch)
{
    if (url.empty())
        co_return;
    if (stretch) {
        const Ref<WebViewStretch> page =
            co_await LayerHandler().AddLayerAsync<WebViewStretch>(LayerType::Front, SubLayerType::WebViewStretch);
        co_await page->Setup(std::move(url), std::move(title), false, {}, {}, false);
        page->SetClientEnvironment(mycode, userName);
        co_return;
    }
    const Ref<WebViewPopup> page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await page->Setup(std::move(url), std::move(title));
    page->SetClientEnvironment(mycode, userName);
}

// Empties the queue and stops the timer first, so that no further popup opens while the layers go.
// A forced unload starts the removals and returns at once; otherwise the front layers are gone
// before the blocker behind them is removed.
Task<> AnnouncementHandler::Unload(bool force)
{
    detailList.clear();
    disposable.Dispose();
    if (force) {
        LayerHandler()
            .ForceRemoveLayerAsync(LayerType::Front, {SubLayerType::AnnouncePager, SubLayerType::AnnounceLayer})
            .Forget();
        LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::AnnounceBlocker}).Forget();
        co_return;
    }
    co_await LayerHandler().RemoveLayerAsync(LayerType::Front,
                                             {SubLayerType::AnnouncePager, SubLayerType::AnnounceLayer});
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::AnnounceBlocker});
}

} // namespace Verant::Pomlet
