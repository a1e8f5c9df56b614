#pragma once

#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// A text longer than `limit` characters as its first `kept` ones and "...". Characters are code points, so an emoji
/// or a rare kanji is never cut in half.
std::string ShortenText(std::string_view text, int limit, int kept);

/// A shop entry's title as the shop's tiles show it: at most 20 characters in English and 12 in the other languages.
std::string ShopEntryTitle(std::string_view title);

/// An item's name under its picture among the shop's picks and in their balloon: at most 6 characters, in every
/// language.
std::string ShopPickupName(std::string_view name);

} // namespace Verant::Pomlet
