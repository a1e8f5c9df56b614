#pragma once

#include <optional>
#include <string>

/// The system's share sheet for a text with a link, as the game's recruiting and invitation posts use it.
namespace Verant::Pomlet::SocialShare {

/// Hands the text and the link, if any, to the share sheet. A desktop without one writes it to the log.
void ShareTextURL(const std::string& text, const std::optional<std::string>& url);

} // namespace Verant::Pomlet::SocialShare
