/*
 * Fetches the tap sound terms and hands them out as a list of copied messages, with no filtering
 * by time.
 */
#include "app/master/schedules/TapSoundMasterRepository.h"

#include "master/tap_sound_master.client.h"

namespace Verant::Pomlet {

std::optional<std::vector<::master::TapSoundTermInfo>> TapSoundMasterRepository::GetTapSoundTermInfoList() const
{
    // No list yet gives `nullopt`, while a loaded but empty list gives an empty vector, so callers
    // can tell the two apart.
    if (!masters)
        return std::nullopt;
    std::vector<::master::TapSoundTermInfo> terms;
    terms.reserve(masters->size());
    for (const auto& term : *masters)
        terms.push_back(*term);
    return terms;
}

void TapSoundMasterRepository::UpdateMaster(const Ref<const ::master::ClientTapSoundMstReply>& reply)
{
    Take(reply, reply->checksum(), reply->tap_sound_term_list());
}

UnaryCall<::master::ClientTapSoundMstReply> TapSoundMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::TapSoundMasterClient(invoker).ClientTapSoundMasterData(
        VersionedRequest<::master::ClientTapSoundMstParam>());
}

} // namespace Verant::Pomlet
