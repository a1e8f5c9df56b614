#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>

namespace fashion {
class Coordinate;
}
namespace island {
class IslandEquipItemInfo;
}

namespace Verant::Pomlet {

class INetworkHandler;
class TemporaryData;
class UserPrefs;

namespace Tutorial {

/// The set that the tutorial's set choice handed to the dress-up or the redecoration scene: the starter kept on the
/// device and the set's index in the server's list.
struct HandedOverSet {
    std::string pomletId;
    int index = 0;

    /// None when the tutorial handed no set over.
    static std::optional<HandedOverSet> Outfit(const UserPrefs& prefs, const TemporaryData& handedOver);
    static std::optional<HandedOverSet> Island(const UserPrefs& prefs, const TemporaryData& handedOver);
};

/// The outfit of that set, fetched anew; none when the list could not be had or no longer holds it.
Task<Ref<const ::fashion::Coordinate>> OutfitToStartFrom(Ref<INetworkHandler> network, HandedOverSet set);
/// The island of that set, the same way.
Task<Ref<const ::island::IslandEquipItemInfo>> IslandToStartFrom(Ref<INetworkHandler> network, HandedOverSet set);

} // namespace Tutorial

} // namespace Verant::Pomlet
