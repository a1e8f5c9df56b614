/*
 * Keeps one creature as a trimmed copy of its server message, with times, colours and worn items
 * in fields of their own. The getters and setters mostly pass straight through to that message,
 * while ToPomletInfo puts the separate fields back into a fresh copy. Only worn items and the
 * thumbnail have observers; other changes are silent, so whoever makes them must see to it that
 * the display follows.
 */
#include "app/model/account/PomletProperty.h"

#include "app/core/TimeUtility.h"
#include "app/model/account/PomletColors.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

PomletProperty::PomletProperty(const ::pomlet::PomletInfo& source)
    : info(std::make_unique<::pomlet::PomletInfo>(source)),
      birthTime(TimeUtility::ServerTimeToUtcDateTime(source.birth_time())),
      receiveTime(TimeUtility::ServerTimeToUtcDateTime(source.receive_time())),
      sleepStartTime(TimeUtility::ServerTimeToUtcDateTime(source.sleep_start_time())),
      colors(ToColorArray(source.color())),
      wearingItems(source.wearing_items().begin(), source.wearing_items().end())
{
    // What the record keeps elsewhere, or not at all.
    info->clear_wearing_items();
    // Colours and worn items now live in their own fields, and ToPomletInfo writes them back. The
    // other two are dropped for good, so a message built later lacks them.
    info->clear_color();
    info->clear_evanescent_item_desc();
    info->clear_strain_value();
}

// Fields not set below keep their protobuf defaults, such as an empty comment, an empty image URL
// and a period of 0.
PomletProperty::PomletProperty(const ::pomlet::RunawayOtherPomletInfo& runaway)
    : info(std::make_unique<::pomlet::PomletInfo>()),
      birthTime(DateTime::Earliest()),
      receiveTime(DateTime::Earliest()),
      sleepStartTime(DateTime::Earliest()),
      colors(ToColorArray(runaway.color())),
      wearingItems(runaway.wearing_items().begin(), runaway.wearing_items().end())
{
    info->set_pomlet_uid(runaway.pomlet_uid());
    info->set_pomlet_id(runaway.pomlet_id());
    info->set_name(runaway.pomlet_name());
    info->set_thumb_url(runaway.thumb_url());
    *info->mutable_feed_info() = runaway.feed_info();
    *info->mutable_smell_info() = runaway.smell_info();
    *info->mutable_toilet_info() = runaway.toilet_info();
    // Without this check mutable_exp() would mark the field as present, and ExpInfoOrNull would
    // return a blank record instead of null.
    if (runaway.has_exp())
        *info->mutable_exp() = runaway.exp();
    *info->mutable_size() = runaway.size();
}

// Defined here because the header only declares PomletInfo, and unique_ptr needs the full type to
// delete it.
PomletProperty::~PomletProperty() = default;

const std::string& PomletProperty::PomletUid() const
{
    return info->pomlet_uid();
}
const std::string& PomletProperty::PomletId() const
{
    return info->pomlet_id();
}
const std::string& PomletProperty::Name() const
{
    return info->name();
}
const std::string& PomletProperty::Comment() const
{
    return info->comment();
}
int PomletProperty::Period() const
{
    return info->period();
}
::pomlet_enum::PomletPartyMemberStatus PomletProperty::MemberStatus() const
{
    return info->member_status();
}
const std::string& PomletProperty::ImageUrl() const
{
    return info->image_url();
}
const std::string& PomletProperty::ThumbUrl() const
{
    return info->thumb_url();
}
const ::pomlet::FeedInfo& PomletProperty::FeedInfo() const
{
    return info->feed_info();
}
const ::pomlet::SmellInfo& PomletProperty::SmellInfo() const
{
    return info->smell_info();
}
const ::pomlet::ToiletInfo& PomletProperty::ToiletInfo() const
{
    return info->toilet_info();
}
const ::common::PomletSizeInfo& PomletProperty::SizeInfo() const
{
    return info->size();
}
// The pointer leads into this object's own record: it must not outlive the property, and a later
// SetExpInfo changes what it shows.
const ::common::UserPomletExp* PomletProperty::ExpInfoOrNull() const
{
    return info->has_exp() ? &info->exp() : nullptr;
}
// Without experience data this gives protobuf's default record, so level 0 may simply mean
// unknown. ExpInfoOrNull tells the two apart.
const ::common::UserPomletExp& PomletProperty::ExpInfo() const
{
    return info->exp();
}
bool PomletProperty::Runaway() const
{
    return info->runaway();
}
bool PomletProperty::IsStayingHotel() const
{
    return info->at_vox_hotel();
}

void PomletProperty::SetPomletId(std::string pomletId)
{
    info->set_pomlet_id(std::move(pomletId));
}
void PomletProperty::SetName(std::string name)
{
    info->set_name(std::move(name));
}
void PomletProperty::SetComment(std::string comment)
{
    info->set_comment(std::move(comment));
}
void PomletProperty::SetMemberStatus(::pomlet_enum::PomletPartyMemberStatus status)
{
    info->set_member_status(status);
}
void PomletProperty::SetFeedInfo(const ::pomlet::FeedInfo& feed)
{
    *info->mutable_feed_info() = feed;
}
void PomletProperty::SetSmellInfo(const ::pomlet::SmellInfo& smell)
{
    *info->mutable_smell_info() = smell;
}
void PomletProperty::SetToiletInfo(const ::pomlet::ToiletInfo& toilet)
{
    *info->mutable_toilet_info() = toilet;
}
void PomletProperty::SetSize(const ::common::PomletSizeInfo& size)
{
    *info->mutable_size() = size;
}
void PomletProperty::SetExpInfo(const ::common::UserPomletExp& exp)
{
    *info->mutable_exp() = exp;
}
void PomletProperty::SetRunaway(bool runaway)
{
    info->set_runaway(runaway);
}
void PomletProperty::SetIsStayingHotel(bool isStaying)
{
    info->set_at_vox_hotel(isStaying);
}

// Observers of the thumbnail are not told here; that takes a separate call to
// NotifyThumbnailUpdate.
void PomletProperty::SetImageUrl(std::string imageUrl, std::string thumbUrl)
{
    info->set_image_url(std::move(imageUrl));
    info->set_thumb_url(std::move(thumbUrl));
}

// Starts from a blank message, so any other field of the earlier experience record falls back to
// its default.
void PomletProperty::SetExpInfo(std::int64_t lifeTimeTotal, int level)
{
    ::common::UserPomletExp exp;
    exp.set_lifetime_total(lifeTimeTotal);
    exp.set_level(level);
    SetExpInfo(exp);
}

bool PomletProperty::IsEquipped(std::string_view itemId) const
{
    return std::any_of(wearingItems.begin(), wearingItems.end(),
                       [&](const ::common::PomletWearingItem& item) { return item.id() == itemId; });
}

void PomletProperty::SetWearingItems(std::vector<::common::PomletWearingItem> items)
{
    // The comparison runs before the move, while the old list is still there. Lists of different
    // length differ, and so do the same items in another sequence. A difference in any other field
    // is stored but not announced.
    const bool isSame = std::equal(
        wearingItems.begin(), wearingItems.end(), items.begin(), items.end(),
        [](const auto& left, const auto& right) { return left.id() == right.id() && left.order() == right.order(); });
    wearingItems = std::move(items);
    // The new list is already in place, so an observer that reads WearingItems sees the new state.
    if (!isSame)
        wearingItemsUpdated.SetValueAndForceNotify(true);
}

void PomletProperty::RemoveWearingItem(std::string_view itemId)
{
    std::erase_if(wearingItems, [&](const ::common::PomletWearingItem& item) { return item.id() == itemId; });
    // The flag stays true after the first change, so the notice is forced instead of resting on a
    // change of value.
    wearingItemsUpdated.SetValueAndForceNotify(true);
}

::pomlet::PomletInfo PomletProperty::ToPomletInfo() const
{
    ::pomlet::PomletInfo message = *info;
    // Only the copy is changed from here on. The colour conversion below throws if SetColors has
    // left fewer than three colours.
    message.set_birth_time(TimeUtility::UtcDateTimeToServerTime(birthTime));
    message.set_receive_time(TimeUtility::UtcDateTimeToServerTime(receiveTime));
    message.set_sleep_start_time(TimeUtility::UtcDateTimeToServerTime(sleepStartTime));
    *message.mutable_color() = ToPomletColor(colors);
    message.mutable_wearing_items()->Assign(wearingItems.begin(), wearingItems.end());
    // Cleared in the message alone; SizeInfo and IsStayingHotel still answer as before.
    message.clear_size();
    message.clear_at_vox_hotel();
    return message;
}

} // namespace Verant::Pomlet
