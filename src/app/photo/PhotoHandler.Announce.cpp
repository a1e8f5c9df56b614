// The announcements that follow a photo on the player's own island, such as an invitation to share it with a
// campaign's tags. Each shows once on a device.

#include "app/photo/PhotoHandler.h"

#include "app/announce/AnnounceAlready.h"
#include "app/announce/AnnounceLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/photo/screens/PhotoAnnounceLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/core/Shared.h"
#include "engine/reactive/Streams.h"
#include "popup/popup.client.h"

namespace Verant::Pomlet {

namespace {

/// The gap between two announcements of a run, in seconds.
constexpr double NextPopupSeconds = 0.35;

} // namespace

// Gives an empty text when nothing is stored; `SetAlreadyJson` mirrors this by deleting the key
// for an empty text.
std::string PhotoHandler::AlreadyJson() const
{
    return LocalData().GetString(LocalSaveKey::PhotoAnnounceAlready, std::string());
}

void PhotoHandler::SetAlreadyJson(const std::string& json)
{
    if (json.empty())
        LocalData().DeleteKey(LocalSaveKey::PhotoAnnounceAlready);
    else
        LocalData().SetString(LocalSaveKey::PhotoAnnounceAlready, json);
}

// Asks the server for the announcements of the photo sharing kind. A failed request gives no list
// at all, which keeps it apart from an answer with no announcements.
Task<std::optional<PopupDataList>> PhotoHandler::LoadPhotoAnnounceDataList()
{
    ::popup::GetPopupDataParam request;
    request.set_type(::popup_enum::PICTURE_SNS_SHARE);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::popup::PopupClient(invoker).GetPopupData(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return std::nullopt;
    co_return PartsOf(result.Result, result.Result->popup_list());
}

// Filters rather than reorders: what is left keeps the order of the loaded list. The result is
// absent when nothing was loaded or the list was empty, but an empty list when each announcement
// was shown before or is out of its period.
std::optional<PopupDataList> PhotoHandler::SortPopupData()
{
    if (!announcementDataList || announcementDataList->empty())
        return std::nullopt;
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    const AnnounceAlready already(AlreadyJson());
    PopupDataList due;
    for (const Ref<const ::popup::PopupData>& announcement : *announcementDataList) {
        // Both ends of the period count: one that runs from 1000 to 2000 is due at 1000 and at
        // 2000, but not at 2001.
        if (!already.ContainsAlready(announcement->popupid()) && announcement->start_at() <= now &&
            now <= announcement->end_at())
            due.push_back(announcement);
    }
    return due;
}

// Shows the first announcement and hands the others to its close callback, which comes back here
// through `OnClosePopup`. A run of three thus enters with 3, then 2, then 1, and stops there.
Task<> PhotoHandler::OpenPopup(PopupDataList announceData)
{
    if (announceData.empty())
        co_return;
    // Only a run of two or more gets a pager and a blocker. The second popup of three arrives with
    // two left, and the check for an existing pager keeps it from adding another and restarting
    // the count.
    if (announceData.size() >= 2 && !LayerHandler().Exists(LayerType::Front, SubLayerType::AnnouncePager)) {
        co_await LayerHandler().AddLayerAsync<AnnounceBlocker>(LayerType::Middle, SubLayerType::AnnounceBlocker);
        const Ref<AnnouncePager> shownPager =
            co_await LayerHandler().AddLayerAsync<AnnouncePager>(LayerType::Front, SubLayerType::AnnouncePager);
        // The member doesn't keep the pager alive, so each later use has to lock it first.
        pager = shownPager;
        shownPager->Setup(0, static_cast<int>(announceData.size()));
    }
    const Ref<const ::popup::PopupData> first = announceData.front();
    // The close callback takes its own copy of this list, because it runs long after this
    // coroutine has ended.
    PopupDataList rest(announceData.begin() + 1, announceData.end());
    const Ref<PhotoAnnounceLayer> popup = co_await LayerHandler().AddLayerAsync<PhotoAnnounceLayer>(
        LayerType::Middle, SubLayerType::PhotoAnnouncePopupLayer);
    popup->Setup(*first, {this, [this](const std::string& tags) { OnPhotoShare(tags, false); }},
                 {this, [this](const std::string& url) { OpenWebView(url).Forget(); }},
                 {this,
                  [this](const std::string& link) {
                      // A link leaves for another place: the island that follows opens without photo mode.
                      Shared().isModeContinues = false;
                      if (scene.onScheme)
                          scene.onScheme(link);
                  }},
                 {this, [this, rest] { OnClosePopup(rest); }});
    // Counts each popup of the run, the first included; a lone announcement has no pager to count
    // on.
    if (const Ref<AnnouncePager> shownPager = pager.Lock())
        shownPager->Increment();

    // Recorded once the popup is open rather than when it closes, so leaving halfway doesn't bring
    // it back. The stored text is read afresh because the popup before it in the run has written
    // its own entry.
    AnnounceAlready already(AlreadyJson());
    already.AddAlready(first->popupid(), first->end_at());
    SetAlreadyJson(already.ToJson(TimeUtility::GetCurrentUnixTimestampMillis()));
}

void PhotoHandler::OnClosePopup(const PopupDataList& rest)
{
    // The last popup takes the pager and the blocker with it. A lone announcement comes this way
    // too, though it added neither.
    if (rest.empty()) {
        LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::AnnouncePager}).Forget();
        LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::AnnounceBlocker}).Forget();
        return;
    }
    // The list is captured by value and the subscription kept in a member, since both must outlast
    // this call until the timer fires.
    disposable = Streams::Timer(NextPopupSeconds).Subscribe(this, [this, rest](Unit) { OpenPopup(rest).Forget(); });
}

Task<> PhotoHandler::OpenWebView(std::string url)
{
    // An announcement without an address opens no layer.
    if (url.empty())
        co_return;
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewStretch>(LayerType::Front, SubLayerType::WebViewStretch);
    co_await page->Setup(url, std::string(), false, std::string(), {}, false);
}

} // namespace Verant::Pomlet
