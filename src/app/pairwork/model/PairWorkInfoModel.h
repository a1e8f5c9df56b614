#pragma once

#include "app/core/ServiceAccess.h"

#include <optional>
#include <string>
#include <vector>

namespace pairwork {
class FindUserForSendPairRequestReply;
class GetIncomingPairRequestListReply;
class GetPairProgressReply;
class GetPairworkDetailReply;
class GetSentPairRequestListReply;
class AcceptPairRequestReply;
class PairListEntry;
class PairProgressDetail;
class SendPairRequestReply;
} // namespace pairwork
namespace common {
class SimpleUserInfo;
}

namespace Verant::Pomlet {

class PairWorkInfo;

/// The player's pair-work term and the server's calls about it, apart from badges, requests and the souvenir photo.
/// Each call that fails answers nothing: the player has been shown the common error popup.
class PairWorkInfoModel : public Object, public ServiceAccess {
public:
    explicit PairWorkInfoModel(IAppHandlers& appHandlers) { BindServices(appHandlers); }

    /// The term as last built; empty until the first build succeeds.
    const Ref<PairWorkInfo>& Info() const { return info; }

    /// Builds the term afresh, with the given pair or the server's current one. A failed call keeps the term that was
    /// there: nothing half built ever takes its place.
    Task<bool> CreatePairWorkInfo(std::string pairworkId, Ref<const ::pairwork::PairProgressDetail> pair);
    Task<bool> CreatePairWorkInfo(Ref<const ::pairwork::PairProgressDetail> pair);
    /// A full reload of the current term.
    Task<bool> CreatePairWorkInfo();
    /// Ends the builds under way as failed, for a scene that is left: what they would bring is another scene's.
    void DropBuilds() { ++drops; }

    /// Whether the server's clock lies inside the window, both ends excluded; 0 leaves a side open.
    static bool CheckEventTime(std::int64_t start, std::int64_t end);
    bool CheckEventTime() const;

    /// Takes the pair as the current one when it is working or finished.
    void SetCurrentPairData(Ref<const ::pairwork::PairProgressDetail> pair);
    void UpdateInviteId(const ::common::SimpleUserInfo& user);

    /// `act` names what the look is for: looks for different acts are not taken for repeats of each other, so that
    /// the screen's own look is not dropped while the island's look for its news is still out. An answer that
    /// describes another event than the one asked for is none.
    Task<Ref<const ::pairwork::GetPairworkDetailReply>> FetchPairworkDetail(std::string pairworkId,
                                                                            std::string act = {});
    /// None also when the player has no pair.
    Task<Ref<const ::pairwork::PairProgressDetail>> FetchCurrentPairProgress(int termNum, std::string act = {});
    Task<Ref<const ::pairwork::PairProgressDetail>> FetchCurrentPairProgress();
    Task<std::optional<std::string>> GetShareUrl();
    Task<Ref<const ::pairwork::GetSentPairRequestListReply>> GetSentPairRequestList();
    Task<Ref<const ::pairwork::FindUserForSendPairRequestReply>> FindPairUser(std::string mycode);
    Task<Ref<const ::pairwork::GetIncomingPairRequestListReply>> GetIncommingPairList();
    Task<Ref<const ::pairwork::GetPairProgressReply>> GetPairProgressData(std::string mycode);
    Task<std::optional<std::vector<::pairwork::PairListEntry>>> GetActivePairList();

private:
    /// The detail of an event, none when the call failed, and whether the server described another event instead.
    struct DetailAnswer {
        Ref<const ::pairwork::GetPairworkDetailReply> detail;
        bool another = false;
    };

    int TermNum() const;
    Task<DetailAnswer> LookAtEvent(std::string pairworkId, std::string act);
    Task<> TellNotHeld();
    /// The current pair, none when there is no pair, and nothing at all when the call failed.
    Task<std::optional<Ref<const ::pairwork::PairProgressDetail>>> TryFetchCurrentPairProgress(int termNum,
                                                                                               std::string act);

    Ref<PairWorkInfo> info;
    /// How often the builds under way were dropped.
    int drops = 0;
};

/// The five calls that answer or end a pair request, each with the term and the other owner's code.
class PairWorkPairStatusModel : public Object, public ServiceAccess {
public:
    explicit PairWorkPairStatusModel(IAppHandlers& appHandlers) { BindServices(appHandlers); }

    Task<Ref<const ::pairwork::SendPairRequestReply>> SendPairRequest(int termNum, std::string mycode);
    Task<bool> SendCancelPairRequest(int termNum, std::string mycode);
    Task<Ref<const ::pairwork::AcceptPairRequestReply>> SendAcceptPairRequest(int termNum, std::string mycode);
    Task<bool> SendDeclineIncomingRequest(int termNum, std::string mycode);
    Task<bool> SendDisposePairRequest(int termNum, std::string mycode);
};

} // namespace Verant::Pomlet
