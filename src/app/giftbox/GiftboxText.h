#pragma once

#include "app/core/GiftboxCategory.h"
#include "engine/core/DateTime.h"
#include "giftbox/giftbox.pb.h"
#include "master/item_master.pb.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Verant::Pomlet::GiftboxText {

/// The longest name a gift cell shows whole, in UTF-16 units; a longer one keeps what fits in one fewer and "...".
inline constexpr int NameLength = 12;

/// Whether a gift of this item is used by a feature of its own rather than received into the belongings.
bool IsUsedElsewhere(const ::master::ClientItemMst* row);
/// "使う" for a gift that a feature of its own takes, "受け取る" for any other.
std::string OpenLabel(const ::master::ClientItemMst* row);
/// Whether a gift goes by the game's title rather than by the name its record gives: one of the game's own that waits.
bool ShowsTitle(const ::giftbox::GiftboxItem& gift, bool waiting);
/// The name a gift cell shows: the game's title of a gift of its own that waits, else the name the record gives; cut
/// between characters, never inside one, and a title with tags left whole.
std::string Name(const ::giftbox::GiftboxItem& gift, bool waiting);
/// A name of more than twelve UTF-16 units as what fits whole in its first eleven and "...".
std::string CutName(const std::string& name);
/// "Pom Fruit ×3".
std::string ItemLine(std::string_view itemName, int qty);

struct DeadlineText {
    std::string text;
    /// Under a day left: shown in red beside the clock.
    bool urgent = false;
};
/// How long a waiting gift may still be taken: "期限なし" without expiry, "残り23時間", or "まもなく" at the end.
DeadlineText Deadline(std::int64_t expireTime, Engine::DateTime now);
/// A server time in the device's zone, "2026.05.16(sat) 15:00"; empty without a time.
std::string Date(std::int64_t serverTime);
/// The time that a gift's row and detail tell, by the list it stands in: when it came for one that waits, when it was
/// taken or sent in the histories; 0 for a trade.
std::int64_t ListedTime(const ::giftbox::GiftboxItem& gift, GiftboxCategory category);
/// When a gift changed hands, as the list it stands in tells it: "贈られた日時：..." for one that waits, when it was
/// taken or sent in the histories. Empty for a trade, or a gift without that time.
std::string DateLine(const ::giftbox::GiftboxItem& gift, GiftboxCategory category);

} // namespace Verant::Pomlet::GiftboxText
