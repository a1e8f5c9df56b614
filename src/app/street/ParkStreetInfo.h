#pragma once

// The schedules of the street's events as a room keeps them between scenes: when the lucky-bag stall, the numbered
// lottery's stand and the street stores each change state. All times are Unix milliseconds on the server clock.

#include "app/Prelude.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace luckybag {
class StreetInfoReply;
}
namespace luckyjumbo {
class StreetInfoReply;
}
namespace streetstore {
class StreetStoreInfo;
}

namespace Verant::Pomlet {
class ILayerHandler;
class INetworkHandler;
class TemporaryData;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The lucky-bag stall: announced, open, closed, then taken away.
struct LuckyBagTemporaryStreetInfo {
    /// When the chat's data was last loaded with this stall in mind.
    std::int64_t masterLoadTime = 0;
    std::int64_t preStartAt = 0;
    std::int64_t startAt = 0;
    std::int64_t endAt = 0;
    std::int64_t completeEndAt = 0;
    /// The stock over all bags, as the protocol numbers it.
    std::int32_t allStockStatus = 0;
    /// What the stall says while it prepares; empty for nothing.
    std::string streetPopupText;
    std::string areaId;
    std::string gateId;

    static LuckyBagTemporaryStreetInfo From(const ::luckybag::StreetInfoReply& reply, std::int64_t now);

    /// Milliseconds from `now` to the stall's next change; -1 when it has no more.
    std::int64_t NextStateMilliseconds(std::int64_t now) const;
    /// Whether the stall has changed state since the chat's data was last loaded.
    bool CheckEnterMasterLoadTime(std::int64_t now) const;
    /// The stall sells strictly between its opening and its closing.
    bool IsSelling(std::int64_t now) const { return startAt < now && now < endAt; }

    void Members(auto&& member)
    {
        member("masterLoadTime", masterLoadTime);
        member("preStartAt", preStartAt);
        member("startAt", startAt);
        member("endAt", endAt);
        member("completeEndAt", completeEndAt);
        member("allStockStatus", allStockStatus);
        member("streetPopupText", streetPopupText);
        member("areaId", areaId);
        member("gateId", gateId);
    }
};

/// The numbered lottery: tickets are sold, then prizes exchanged, at its stand; another area shows its sign.
struct LuckyJumboTemporaryStreetInfo {
    std::int64_t masterLoadTime = 0;
    std::int64_t startAt = 0;
    std::int64_t endAt = 0;
    std::int64_t exStartAt = 0;
    std::int64_t exEndAt = 0;
    std::string lottoAreaId;
    std::string lottoGateId;
    std::string infoParkAreaId;

    static LuckyJumboTemporaryStreetInfo From(const ::luckyjumbo::StreetInfoReply& reply, std::int64_t now);

    /// Milliseconds to the next change that the room sees: only the sale's start away from the stand itself.
    std::int64_t NextStateMilliseconds(std::int64_t now, bool isLottoPark) const;
    bool CheckEnterMasterLoadTime(std::int64_t now) const;
    /// The stand takes players strictly between the sale's start and the exchange's end.
    bool IsOpen(std::int64_t now) const { return startAt < now && now < exEndAt; }

    void Members(auto&& member)
    {
        member("masterLoadTime", masterLoadTime);
        member("startAt", startAt);
        member("endAt", endAt);
        member("exStartAt", exStartAt);
        member("exEndAt", exEndAt);
        member("lottoAreaId", lottoAreaId);
        member("lottoGateId", lottoGateId);
        member("infoParkAreaId", infoParkAreaId);
    }
};

/// One street store with a salesclerk: announced, open, closed, then taken away.
struct DeroverShopTemporaryStreetInfo {
    std::string storeId;
    std::string gateId;
    std::string areaId;
    std::int64_t preStartAt = 0;
    std::int64_t startAt = 0;
    std::int64_t endAt = 0;
    std::int64_t completeEndAt = 0;
    std::string termId;

    /// A test of a store's phase at a time.
    using TermCheckDelegate = std::function<bool(const DeroverShopTemporaryStreetInfo&, std::int64_t)>;

    static DeroverShopTemporaryStreetInfo From(const ::streetstore::StreetStoreInfo& store);
    /// The stores of a schedule, in its order.
    static std::vector<DeroverShopTemporaryStreetInfo> ListFrom(const auto& stores)
    {
        std::vector<DeroverShopTemporaryStreetInfo> list;
        list.reserve(stores.size());
        for (const auto& store : stores)
            list.push_back(From(store));
        return list;
    }

    /// Preparing: from its announcement up to, not including, its opening.
    static bool IsReady(const DeroverShopTemporaryStreetInfo& store, std::int64_t now)
    {
        return store.preStartAt <= now && now < store.startAt;
    }
    /// Open from its opening to its closing, both included.
    static bool IsOpen(const DeroverShopTemporaryStreetInfo& store, std::int64_t now)
    {
        return store.startAt <= now && now <= store.endAt;
    }

    std::int64_t NextStateMilliseconds(std::int64_t now) const;

    /// The first store of the list in that gate and area that passes the test at `now`.
    static std::optional<DeroverShopTemporaryStreetInfo> Find(const std::vector<DeroverShopTemporaryStreetInfo>& list,
                                                              const std::string& gateId, const std::string& areaId,
                                                              const TermCheckDelegate& isInTerm, std::int64_t now);

    void Members(auto&& member)
    {
        member("storeId", storeId);
        member("gateId", gateId);
        member("areaId", areaId);
        member("preStartAt", preStartAt);
        member("startAt", startAt);
        member("endAt", endAt);
        member("completeEndAt", completeEndAt);
        member("termId", termId);
    }
};

/// What a look-up of a street's store found. A schedule that could not be had tells nothing of the store, which may
/// well be open: its error is all the player is told.
struct StreetStoreLookup {
    bool isAnswered = false;
    std::optional<DeroverShopTemporaryStreetInfo> store;
};

/// Asks for a fresh schedule of the street stores and keeps it for the rooms' timers, in place of the one kept; none
/// when the call failed, whose error the player has seen.
Task<std::optional<std::vector<DeroverShopTemporaryStreetInfo>>> LoadStreetStoreInfo(Ref<INetworkHandler> network,
                                                                                     Ref<TemporaryData> temporaryData);
/// The store of a street's room that passes the test now, from a fresh schedule; not answered when the schedule could
/// not be had.
Task<StreetStoreLookup> LookUpStreetStore(Ref<INetworkHandler> network, Ref<TemporaryData> temporaryData,
                                          std::string gateId, std::string areaId,
                                          DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm);
/// Keeps the store for its scene, which opens on it.
void KeepTappedStore(TemporaryData& temporaryData, const DeroverShopTemporaryStreetInfo& store);
/// The notice that a street store has closed.
Task<> OpenDeroverShopClosedNotice(Ref<ILayerHandler> layers);
/// The notice of when a preparing store opens, in the player's language and the device's time zone.
Task<> OpenDeroverShopReadyNotice(Ref<ILayerHandler> layers, std::int64_t startAt);
/// When a store opens, as the ready notice writes it.
std::string FormatStoreOpening(std::int64_t startAt);

} // namespace Verant::Pomlet::Park
