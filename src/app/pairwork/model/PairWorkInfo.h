#pragma once

#include "app/Prelude.h"
#include "app/pairwork/model/PairWorkDefine.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <string>

namespace badge {
class BadgedElement;
}
namespace pairwork {
class GetPairworkDetailReply;
class PairProgressDetail;
} // namespace pairwork

namespace Verant::Pomlet {

class IUserModel;
class PairWorkAccountLayoutData;

/// One pair-work term as this player sees it: the term, its badges, the pair that the screens show, the player's role
/// and records of both owners. A rebuild makes a new one; a screen keeps showing the one it was given.
class PairWorkInfo : public Object {
public:
    using Badges = ::google::protobuf::RepeatedPtrField<::badge::BadgedElement>;

    PairWorkInfo(Ref<const ::pairwork::GetPairworkDetailReply> detail, std::string myInviteId);

    void SetCurrentPair(Ref<const ::pairwork::PairProgressDetail> pair);
    /// The partner's record from the current pair.
    void SetPairLayoutData();
    /// The pair has ended: no current pair, and no partner to show.
    void ClearPair();
    /// Both owners' progress now from the current pair, and as last seen from the two stored strings.
    void SetProgressLayoutData(std::string_view previousMy, std::string_view previousPair);
    void SetBadgeData(const Badges& badges);
    /// The player's own record from the account.
    void SetMyLayoutData(IUserModel& userModel);
    Ref<PairWorkAccountLayoutData> GetMyLayoutData() const;
    Ref<PairWorkAccountLayoutData> GetPairLayoutData() const;
    bool HasBadge(int category) const;
    int StepCount() const;

    Ref<const ::pairwork::GetPairworkDetailReply> Detail;
    Badges BadgeData;
    Ref<const ::pairwork::PairProgressDetail> CurrentPair;
    std::string MyInviteId;
    int CompleteCount = 0;
    PairWorkDefine::RelationType relationType = PairWorkDefine::RelationType::Senior;
    Ref<PairWorkAccountLayoutData> inviteData;
    Ref<PairWorkAccountLayoutData> seniorData;
    Ref<PairWorkAccountLayoutData> rookieData;
};

} // namespace Verant::Pomlet
