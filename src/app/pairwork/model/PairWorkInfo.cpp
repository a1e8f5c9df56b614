/*
 * Holds one term and files the records of its two owners under senior and rookie. relationType
 * decides which slot is the player's and which the partner's, so it must be set before the layout
 * methods write or read a slot. Progress comes last, since it needs the current pair and both
 * records in place.
 */
#include "app/pairwork/model/PairWorkInfo.h"

#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"

#include "badge/badge.pb.h"
#include "pairwork/pairwork.pb.h"

namespace Verant::Pomlet {

using PairWorkDefine::RelationType;

// Detail is declared first and so initialised first; the later members read from it, not from the
// moved-from parameter. It must not be null.
PairWorkInfo::PairWorkInfo(Ref<const ::pairwork::GetPairworkDetailReply> detail, std::string myInviteId)
    : Detail(std::move(detail)),
      BadgeData(Detail->badge_list()),
      MyInviteId(std::move(myInviteId)),
      CompleteCount(Detail->completed_count())
{}

void PairWorkInfo::SetCurrentPair(Ref<const ::pairwork::PairProgressDetail> pair)
{
    CurrentPair = std::move(pair);
}

void PairWorkInfo::SetPairLayoutData()
{
    // Without a pair the partner's slot keeps what it held; ClearPair is what empties it.
    if (!CurrentPair)
        return;
    const auto record = Make<PairWorkAccountLayoutData>(*CurrentPair, false);
    (relationType == RelationType::Rookie ? seniorData : rookieData) = record;
}

void PairWorkInfo::ClearPair()
{
    // The player's own record, the role and inviteData stay as they are.
    CurrentPair = nullptr;
    (relationType == RelationType::Rookie ? seniorData : rookieData) = nullptr;
}

void PairWorkInfo::SetProgressLayoutData(std::string_view previousMy, std::string_view previousPair)
{
    if (!CurrentPair || !seniorData || !rookieData)
        return;
    const int count = StepCount();
    // The maps are split by player and partner, not by role, so the branch below has to match them
    // to the senior and rookie slots.
    auto mine = PairWorkProgress::DoneFlags(*Detail, CurrentPair->your_progress_map());
    auto theirs = PairWorkProgress::DoneFlags(*Detail, CurrentPair->pair_progress_map());
    auto myPrevious = PairWorkProgress::FlagsOf(previousMy, count);
    auto pairPrevious = PairWorkProgress::FlagsOf(previousPair, count);
    if (relationType == RelationType::Rookie) {
        seniorData->SetProgress(std::move(theirs), std::move(pairPrevious));
        rookieData->SetProgress(std::move(mine), std::move(myPrevious));
    } else {
        seniorData->SetProgress(std::move(mine), std::move(myPrevious));
        rookieData->SetProgress(std::move(theirs), std::move(pairPrevious));
    }
}

void PairWorkInfo::SetBadgeData(const Badges& badges)
{
    // Replaces the copy taken from the detail, whose own list stays unchanged; HasBadge answers
    // from this copy.
    BadgeData = badges;
}

void PairWorkInfo::SetMyLayoutData(IUserModel& userModel)
{
    const IUserAccountModel& account = userModel.Account();
    const auto main = account.GetMainPomletProperty();
    // An account without a main pomlet gets an empty picture address.
    const auto record = Make<PairWorkAccountLayoutData>(account.Mycode(), true, account.HomName().Value(),
                                                        account.HomThumbUrl(), main ? main->ImageUrl() : std::string());
    (relationType == RelationType::Rookie ? rookieData : seniorData) = record;
}

Ref<PairWorkAccountLayoutData> PairWorkInfo::GetMyLayoutData() const
{
    return relationType == RelationType::Rookie ? rookieData : seniorData;
}

Ref<PairWorkAccountLayoutData> PairWorkInfo::GetPairLayoutData() const
{
    return relationType == RelationType::Rookie ? seniorData : rookieData;
}

bool PairWorkInfo::HasBadge(int category) const
{
    return std::ranges::any_of(BadgeData,
                               [&](const ::badge::BadgedElement& badge) { return badge.category() == category; });
}

int PairWorkInfo::StepCount() const
{
    return Detail->pairwork_step_list_size();
}

} // namespace Verant::Pomlet
