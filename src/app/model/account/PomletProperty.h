#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/ReactiveProperty.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace common {
class PomletSizeInfo;
class PomletWearingItem;
class UserPomletExp;
} // namespace common

namespace pomlet {
class FeedInfo;
class PomletInfo;
class RunawayOtherPomletInfo;
class SmellInfo;
class ToiletInfo;
} // namespace pomlet

namespace pomlet_enum {
enum PomletPartyMemberStatus : int;
} // namespace pomlet_enum

namespace Verant::Pomlet {

/// One creature as the client knows it: the player's own, or another player's that is met.
class PomletProperty final : public Object {
public:
    /// The server's record of one of the player's creatures. Its vanishing items and its strain are not kept.
    explicit PomletProperty(const ::pomlet::PomletInfo& source);
    /// A guest. It counts as in storage and not run away, and its times are the earliest there are.
    explicit PomletProperty(const ::pomlet::RunawayOtherPomletInfo& runaway);
    ~PomletProperty() override;

    const std::string& PomletUid() const;
    /// Its species.
    const std::string& PomletId() const;
    const std::string& Name() const;
    const std::string& Comment() const;
    int Period() const;
    ::pomlet_enum::PomletPartyMemberStatus MemberStatus() const;
    const std::string& ImageUrl() const;
    const std::string& ThumbUrl() const;
    /// The base colour and the two others.
    const std::vector<Color>& Colors() const { return colors; }
    const ::pomlet::FeedInfo& FeedInfo() const;
    const ::pomlet::SmellInfo& SmellInfo() const;
    const ::pomlet::ToiletInfo& ToiletInfo() const;
    const ::common::PomletSizeInfo& SizeInfo() const;
    /// Empty when the server told nothing of the creature's experience.
    const ::common::UserPomletExp* ExpInfoOrNull() const;
    const ::common::UserPomletExp& ExpInfo() const;
    bool Runaway() const;
    bool IsStayingHotel() const;

    // In UTC.
    DateTime BirthTime() const { return birthTime; }
    DateTime ReceiveTime() const { return receiveTime; }
    DateTime SleepStartTime() const { return sleepStartTime; }

    void SetPomletId(std::string pomletId);
    void SetName(std::string name);
    void SetComment(std::string comment);
    void SetMemberStatus(::pomlet_enum::PomletPartyMemberStatus status);
    void SetImageUrl(std::string imageUrl, std::string thumbUrl);
    void SetColors(std::vector<Color> newColors) { colors = std::move(newColors); }
    void SetFeedInfo(const ::pomlet::FeedInfo& feed);
    void SetSmellInfo(const ::pomlet::SmellInfo& smell);
    void SetToiletInfo(const ::pomlet::ToiletInfo& toilet);
    void SetSize(const ::common::PomletSizeInfo& size);
    void SetExpInfo(const ::common::UserPomletExp& exp);
    void SetExpInfo(std::int64_t lifeTimeTotal, int level);
    void SetRunaway(bool runaway);
    void SetIsStayingHotel(bool isStaying);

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
    /// Everything but the times, the colours and the worn items.
    std::unique_ptr<::pomlet::PomletInfo> info;
    DateTime birthTime;
    DateTime receiveTime;
    DateTime sleepStartTime;
    std::vector<Color> colors;
    std::vector<::common::PomletWearingItem> wearingItems;
    ReactiveProperty<bool> wearingItemsUpdated;
    ReactiveProperty<bool> thumbnailUpdated;
};

} // namespace Verant::Pomlet
