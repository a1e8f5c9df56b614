#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/ReactiveProperty.h"
#include "pomlet/pomlet.pb.h"

#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

/// One creature as the client knows it: the player's own, or another player's that is met.
class PomletProperty final : public Object {
public:
    /// A creature without experience data is at level 1.
    explicit PomletProperty(const ::pomlet::PomletInfo& source);
    /// A guest. It counts as in storage and not run away, and its times are the earliest there are.
    explicit PomletProperty(const ::pomlet::RunawayOtherPomletInfo& runaway);

    const std::string& PomletUid() const { return info.pomlet_uid(); }
    /// Its species.
    const std::string& PomletId() const { return info.pomlet_id(); }
    const std::string& Name() const { return info.name(); }
    const std::string& Comment() const { return info.comment(); }
    int Period() const { return info.period(); }
    ::pomlet_enum::PomletPartyMemberStatus MemberStatus() const { return info.member_status(); }
    const std::string& ImageUrl() const { return info.image_url(); }
    const std::string& ThumbUrl() const { return info.thumb_url(); }
    /// The base colour and the two others.
    const std::vector<Color>& Colors() const { return colors; }
    const ::pomlet::FeedInfo& FeedInfo() const { return info.feed_info(); }
    const ::pomlet::SmellInfo& SmellInfo() const { return info.smell_info(); }
    const ::pomlet::ToiletInfo& ToiletInfo() const { return info.toilet_info(); }
    const ::common::PomletSizeInfo& SizeInfo() const { return info.size(); }
    const ::common::UserPomletExp& ExpInfo() const { return info.exp(); }
    bool Runaway() const { return info.runaway(); }
    bool IsStayingHotel() const { return info.at_vox_hotel(); }

    // In UTC.
    DateTime BirthTime() const { return DateTime::FromUnixMilliseconds(info.birth_time()); }
    DateTime ReceiveTime() const { return DateTime::FromUnixMilliseconds(info.receive_time()); }
    DateTime SleepStartTime() const { return DateTime::FromUnixMilliseconds(info.sleep_start_time()); }

    void SetPomletId(std::string pomletId) { info.set_pomlet_id(std::move(pomletId)); }
    void SetName(std::string name) { info.set_name(std::move(name)); }
    void SetComment(std::string comment) { info.set_comment(std::move(comment)); }
    void SetMemberStatus(::pomlet_enum::PomletPartyMemberStatus status) { info.set_member_status(status); }
    void SetImageUrl(std::string imageUrl, std::string thumbUrl);
    void SetColors(std::vector<Color> newColors) { colors = std::move(newColors); }
    void SetFeedInfo(const ::pomlet::FeedInfo& feed) { *info.mutable_feed_info() = feed; }
    void SetSmellInfo(const ::pomlet::SmellInfo& smell) { *info.mutable_smell_info() = smell; }
    void SetToiletInfo(const ::pomlet::ToiletInfo& toilet) { *info.mutable_toilet_info() = toilet; }
    void SetSize(const ::common::PomletSizeInfo& size) { *info.mutable_size() = size; }
    void SetExpInfo(const ::common::UserPomletExp& exp) { *info.mutable_exp() = exp; }
    void SetExpInfo(std::int64_t lifeTimeTotal, int level);
    void SetRunaway(bool runaway) { info.set_runaway(runaway); }
    void SetIsStayingHotel(bool isStaying) { info.set_at_vox_hotel(isStaying); }

    const std::vector<::common::PomletWearingItem>& WearingItems() const { return wearingItems; }
    bool IsEquipped(std::string_view itemId) const;
    /// Tells the observers when an id or an order differs.
    void SetWearingItems(std::vector<::common::PomletWearingItem> items);
    /// Tells the observers, whether it was worn or not.
    void RemoveWearingItem(std::string_view itemId);
    void NotifyThumbnailUpdate() { thumbnailUpdated.SetValueAndForceNotify(true); }

    // False until the first change; then true, and said again at every change.
    const ReactiveProperty<bool>& WearingItemsUpdated() const { return wearingItemsUpdated; }
    const ReactiveProperty<bool>& ThumbnailUpdated() const { return thumbnailUpdated; }

    /// The creature as a message again, without its size and its stay at the hotel.
    ::pomlet::PomletInfo ToPomletInfo() const;

private:
    /// Everything but the colours and the worn items.
    ::pomlet::PomletInfo info;
    std::vector<Color> colors;
    std::vector<::common::PomletWearingItem> wearingItems;
    ReactiveProperty<bool> wearingItemsUpdated;
    ReactiveProperty<bool> thumbnailUpdated;
};

} // namespace Verant::Pomlet
