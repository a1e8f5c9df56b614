/*
 * Recovers the set picked in the tutorial in two stages. The starter's id comes from the saved
 * preferences and the index from temporary data; later that id is sent to the server and the index
 * picks an entry from the reply. Outfit and island differ only in the key they read and the list
 * they index.
 */
#include "app/dressup/TutorialSetChoice.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/TutorialStep.h"
#include "app/core/UserPrefs.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Shared.h"

#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "tutorial/tutorial.client.h"

namespace Verant::Pomlet::Tutorial {

namespace {

// Both outfit and island need the same flag and a saved starter; only the key of the index
// differs.
std::optional<HandedOverSet> HandedOver(const UserPrefs& prefs, const TemporaryData& handedOver, TemporaryKey index)
{
    if (!handedOver.Get<bool>(TemporaryKey::isNeedUseTutorialCoordData, false))
        return std::nullopt;
    const auto starter = prefs.GetValue<TutorialData>(LocalSaveKey::TutorialDataV2, TutorialData{});
    if (starter.pomletId.empty())
        return std::nullopt;
    // A missing index counts as 0, the first set, and not as no set.
    return HandedOverSet{starter.pomletId, handedOver.Get<int>(index, 0)};
}

Task<Ref<const ::tutorial::GetTutorialCoordinateChoiceListReply>> Choices(Ref<INetworkHandler> network,
                                                                          std::string pomletId)
{
    ::tutorial::GetTutorialCoordinateChoiceListRequest request;
    request.set_pomlet_id(std::move(pomletId));
    const auto result = co_await network->AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::tutorial::TutorialClient(invoker).GetTutorialCoordinateChoiceListV2(request);
    });
    // A failed call becomes null, which both callers test before they read the list.
    co_return result.Error ? nullptr : result.Result;
}

} // namespace

std::optional<HandedOverSet> HandedOverSet::Outfit(const UserPrefs& prefs, const TemporaryData& handedOver)
{
    return HandedOver(prefs, handedOver, TemporaryKey::TutorialFashionCoordTmpData);
}

std::optional<HandedOverSet> HandedOverSet::Island(const UserPrefs& prefs, const TemporaryData& handedOver)
{
    return HandedOver(prefs, handedOver, TemporaryKey::TutorialIslandCoordTmpData);
}

Task<Ref<const ::fashion::Coordinate>> OutfitToStartFrom(Ref<INetworkHandler> network, HandedOverSet set)
{
    // The set is taken by value, so the coroutine keeps its own copy and the index can still be
    // read after the wait.
    const auto choices = co_await Choices(std::move(network), set.pomletId);
    // The index was stored earlier and the list is fetched now, so the two may disagree: with
    // three sets, 0 to 2 pass, while -1 and 3 give null.
    if (!choices || set.index < 0 || set.index >= choices->fashion_choice_info_list_size())
        co_return nullptr;
    co_return PartOf(choices, choices->fashion_choice_info_list(set.index).fashion_info().hom());
}

Task<Ref<const ::island::IslandEquipItemInfo>> IslandToStartFrom(Ref<INetworkHandler> network, HandedOverSet set)
{
    const auto choices = co_await Choices(std::move(network), set.pomletId);
    if (!choices || set.index < 0 || set.index >= choices->island_choice_info_list_size())
        co_return nullptr;
    co_return PartOf(choices, choices->island_choice_info_list(set.index).island_info());
}

} // namespace Verant::Pomlet::Tutorial
