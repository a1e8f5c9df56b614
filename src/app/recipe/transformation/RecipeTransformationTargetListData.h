#pragma once

#include "app/Prelude.h"

#include "common/common_pomlet.pb.h"
#include "enum/pomlet_enum.pb.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// One of the player's creatures in the transformation's list, as it was before the medicine.
struct RecipeTransformationTargetListData {
    std::string Uid;
    std::string PomletId;
    std::string Name;
    std::string SpeciesName;
    /// Emptied once the creature has changed: its old picture no longer shows it.
    std::string ThumbUrl;
    ::pomlet_enum::PomletPartyMemberStatus MemberStatus{};
    ::common::PomletColor PomletColor;
    std::vector<::common::PomletWearingItem> WearingItems;
    ::pomlet_enum::PomletCategory PomletCategory{};
    bool IsStayingHotel = false;

    /// The order of the list: the main creature, the two others on the island, then those in storage.
    int SortKey() const { return MemberStatus == ::pomlet_enum::IN_STORAGE ? 4 : static_cast<int>(MemberStatus); }
};

/// Puts the creatures in the list's order, equal keys in the server's order, and gives the position of the chosen one
/// (by uid) afterwards, or -1.
int SortTargets(std::vector<RecipeTransformationTargetListData>& list, const std::string& selectedUid);

} // namespace Verant::Pomlet
