/*
 * Finds the replacements for a feature by walking the schedules in force now until one lists that
 * feature. The lookup by enum value turns it into a name and joins the same search.
 */
#include "app/master/schedules/SeasonalMasterRepository.h"

#include "app/master/schedules/Periods.h"
#include "master/seasonal_master.client.h"

namespace Verant::Pomlet {

namespace {

/// The names by which features are given their replacements, by `FeatType`.
constexpr std::string_view FeatureNames[] = {"None", "Title", "DeroverShop", "Ui"};

} // namespace

Ref<const ::master::SeasonalReplaceList>
SeasonalMasterRepository::GetSeasonalSetting(std::string_view featureName) const
{
    if (!masters)
        return nullptr;
    // The clock is read once, so that all schedules are judged at the same moment.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    for (const auto& schedule : *masters) {
        if (!IsInPeriod(now, schedule->term().start_time(), schedule->term().end_time()))
            continue;
        // A schedule in force that lacks the feature does not end the search; a later overlapping
        // one may still supply it.
        for (const ::master::SeasonalReplaceList& feature : schedule->feat_list()) {
            if (feature.feat_type_str() == featureName)
                return PartOf(schedule, feature);
        }
    }
    return nullptr;
}

Ref<const ::master::SeasonalReplaceList>
SeasonalMasterRepository::GetSeasonalSetting(::seasonal_enum::FeatType feature) const
{
    const auto index = static_cast<std::size_t>(feature);
    // Value 2 asks for "DeroverShop" and 4 gives an empty result. A negative value becomes a huge
    // index in the cast, so this one test covers it too.
    return index < std::size(FeatureNames) ? GetSeasonalSetting(FeatureNames[index]) : nullptr;
}

void SeasonalMasterRepository::UpdateMaster(const Ref<const ::master::ClientSeasonalMstReply>& reply)
{
    Take(reply, reply->checksum(), reply->schedule_list());
}

UnaryCall<::master::ClientSeasonalMstReply> SeasonalMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::SeasonalMasterClient(invoker).ClientSeasonalMasterData(
        VersionedRequest<::master::ClientSeasonalMstParam>());
}

} // namespace Verant::Pomlet
