/*
 * Turns server replies about three street events into plain records and works out when their state
 * changes next. The lucky bag and lucky jumbo records also keep their load time, so a caller can
 * ask whether a change has come since. Both questions rest on boundaries listed in ascending
 * order. The street store schedule is fetched here as well, cached in TemporaryData and searched
 * by gate, area and term, and the remaining functions show notices about a stand that has closed
 * or is getting ready.
 */
#include "app/street/ParkStreetInfo.h"

#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "gacha/luckybag.pb.h"
#include "luckyjumbo/luckyjumbo.pb.h"
#include "streetstore/streetstore.client.h"

#include <array>

namespace Verant::Pomlet::Park {

namespace {

/// The time to the first boundary after `now`; -1 when all have passed.
std::int64_t ToNext(std::int64_t now, std::initializer_list<std::int64_t> boundaries)
{
    // Takes the first boundary that is strictly later, so the list must ascend. With 100, 200 and
    // 300, a now of 150 gives 50, and a now of 200 gives 100 because a boundary just reached
    // counts as passed. A boundary of 0 is skipped for any positive now.
    for (const std::int64_t boundary : boundaries)
        if (boundary > now)
            return boundary - now;
    return -1;
}

/// Whether a boundary lies between the last load and now: the first boundary after the load must have come.
bool CrossedSinceLoad(std::int64_t loadedAt, std::int64_t now, const std::array<std::int64_t, 4>& boundaries)
{
    // Only the first boundary after the load needs testing, since later ones cannot have come
    // before it. With 100, 200, 300 and 400 and a load at 150, the answer is false at 199 and true
    // from 200 on.
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i)
        if (loadedAt < boundaries[i])
            return now >= boundaries[i];
    // Covers the last boundary, which the loop leaves out. A load at 350 gives true from 400 on; a
    // load at 400 or later gives false for good, as no change is left.
    return now >= boundaries.back() && loadedAt < boundaries.back();
}

} // namespace

// Stores now as the load time, which CheckEnterMasterLoadTime later compares with the boundaries.
// The popup text is left empty when the reply has no street popup.
LuckyBagTemporaryStreetInfo LuckyBagTemporaryStreetInfo::From(const ::luckybag::StreetInfoReply& reply,
                                                              std::int64_t now)
{
    return {.masterLoadTime = now,
            .preStartAt = reply.pre_start_at(),
            .startAt = reply.start_at(),
            .endAt = reply.end_at(),
            .completeEndAt = reply.complete_end_at(),
            .allStockStatus = reply.all_stock_status(),
            .streetPopupText = reply.has_street_popup() ? reply.street_popup().popup_text() : std::string(),
            .areaId = reply.area_id(),
            .gateId = reply.gate_id()};
}

// Returns -1 once completeEndAt has been reached, so a caller must test for that before using the
// result as a delay.
std::int64_t LuckyBagTemporaryStreetInfo::NextStateMilliseconds(std::int64_t now) const
{
    return ToNext(now, {preStartAt, startAt, endAt, completeEndAt});
}

// True means the record was loaded in an earlier state than the present one. It stays true until a
// new record with a later load time replaces this one.
bool LuckyBagTemporaryStreetInfo::CheckEnterMasterLoadTime(std::int64_t now) const
{
    return CrossedSinceLoad(masterLoadTime, now, {preStartAt, startAt, endAt, completeEndAt});
}

LuckyJumboTemporaryStreetInfo LuckyJumboTemporaryStreetInfo::From(const ::luckyjumbo::StreetInfoReply& reply,
                                                                  std::int64_t now)
{
    return {.masterLoadTime = now,
            .startAt = reply.start_at(),
            .endAt = reply.end_at(),
            .exStartAt = reply.ex_start_at(),
            .exEndAt = reply.ex_end_at(),
            .lottoAreaId = reply.area_id(),
            .lottoGateId = reply.gate_id(),
            .infoParkAreaId = reply.info_park_area_id()};
}

// Before the start every park gets the time to the start; afterwards only the lotto park has
// further changes to wait for. With a start at 100 and an end at 200, now 50 gives 50 in any park,
// while now 150 gives 50 in the lotto park and -1 elsewhere.
std::int64_t LuckyJumboTemporaryStreetInfo::NextStateMilliseconds(std::int64_t now, bool isLottoPark) const
{
    if (now < startAt)
        return startAt - now;
    return isLottoPark ? ToNext(now, {endAt, exStartAt, exEndAt}) : -1;
}

// Unlike NextStateMilliseconds, this makes no difference between parks: all four boundaries count.
bool LuckyJumboTemporaryStreetInfo::CheckEnterMasterLoadTime(std::int64_t now) const
{
    return CrossedSinceLoad(masterLoadTime, now, {startAt, endAt, exStartAt, exEndAt});
}

// Takes no current time, because this record keeps no load time.
DeroverShopTemporaryStreetInfo DeroverShopTemporaryStreetInfo::From(const ::streetstore::StreetStoreInfo& store)
{
    // The moment the closed stand goes is kept too: the timers of the stand's area need it.
    return {.storeId = store.store_id(),
            .gateId = store.gate_id(),
            .areaId = store.area_id(),
            .preStartAt = store.pre_start_at(),
            .startAt = store.start_at(),
            .endAt = store.end_at(),
            .completeEndAt = store.complete_end_at(),
            .termId = store.term_id()};
}

std::int64_t DeroverShopTemporaryStreetInfo::NextStateMilliseconds(std::int64_t now) const
{
    return ToNext(now, {preStartAt, startAt, endAt, completeEndAt});
}

// Returns a copy of the first store in list order that matches the gate, the area and the caller's
// term test, so the order decides if several match. The term test runs only for stores at the
// right place.
std::optional<DeroverShopTemporaryStreetInfo>
DeroverShopTemporaryStreetInfo::Find(const std::vector<DeroverShopTemporaryStreetInfo>& list, const std::string& gateId,
                                     const std::string& areaId, const TermCheckDelegate& isInTerm, std::int64_t now)
{
    for (const DeroverShopTemporaryStreetInfo& store : list)
        if (store.gateId == gateId && store.areaId == areaId && isInTerm(store, now))
            return store;
    return std::nullopt;
}

// An empty optional means the request failed, while an empty list means the server answered with
// no stores. On failure the function returns before touching the cache, so an earlier list stays
// in place.
Task<std::optional<std::vector<DeroverShopTemporaryStreetInfo>>> LoadStreetStoreInfo(Ref<INetworkHandler> network,
                                                                                     Ref<TemporaryData> temporaryData)
{
    const auto result = co_await network->AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetStreetStoreSchedule({}); });
    if (result.Error)
        co_return std::nullopt;
    auto list = DeroverShopTemporaryStreetInfo::ListFrom(result.Result->store_info_list());
    // The old entry is removed first, so the new list takes its place under the same key. The
    // cache is given the list and the caller gets it too.
    temporaryData->Remove(TemporaryKey::DeroverShopStreetInfoList);
    temporaryData->Add(TemporaryKey::DeroverShopStreetInfoList, list);
    co_return list;
}

// The arguments are taken by value because the coroutine still uses the ids and the term test
// after the request has suspended it.
Task<StreetStoreLookup> LookUpStreetStore(Ref<INetworkHandler> network, Ref<TemporaryData> temporaryData,
                                          std::string gateId, std::string areaId,
                                          DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm)
{
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    const auto list = co_await LoadStreetStoreInfo(std::move(network), std::move(temporaryData));
    // A failed request leaves isAnswered at its default, which lets the caller tell it from an
    // answered lookup that found no store.
    if (!list)
        co_return StreetStoreLookup{};
    co_return StreetStoreLookup{.isAnswered = true,
                                .store = DeroverShopTemporaryStreetInfo::Find(*list, gateId, areaId, isInTerm, now)};
}

void KeepTappedStore(TemporaryData& temporaryData, const DeroverShopTemporaryStreetInfo& store)
{
    temporaryData.Add(TemporaryKey::DeroverShopTappedShopId, store.storeId);
    temporaryData.Add(TemporaryKey::DeroverShopTappedShopTermId, store.termId);
}

Task<> OpenDeroverShopClosedNotice(Ref<ILayerHandler> layers)
{
    // Only the creation of the popup is awaited; the task ends once the text is set, without
    // waiting for the player to dismiss it.
    const Ref<PopupLayer> popup = co_await layers->AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("店じまいしました\n次回の出店をお楽しみに"), {});
}

// Converts server time to UTC and then to the device's local time. The pattern itself is
// localized, so a translation can reorder the parts, and the player's date language is passed for
// the names. With the pattern as written, 9 March at 08:05 reads 3月9日, the weekday in brackets,
// then 08:05.
std::string FormatStoreOpening(std::int64_t startAt)
{
    const DateTime local = TimeUtility::ServerTimeToUtcDateTime(startAt).ToLocal();
    return local.Format(Localize("M月d日(ddd) HH:mm"), PlayerDateLanguage());
}

// The opening time is formatted first and then put into the localized sentence at {0}, so both the
// date pattern and the sentence can be translated separately.
Task<> OpenDeroverShopReadyNotice(Ref<ILayerHandler> layers, std::int64_t startAt)
{
    const Ref<PopupLayer> popup = co_await layers->AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("出店準備を始めました\n{0}にOPEN予定です", FormatStoreOpening(startAt)), {});
}

} // namespace Verant::Pomlet::Park
