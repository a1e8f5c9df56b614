#pragma once

#include <optional>
#include <string>

/// The system's share sheet for a text with a link, as the game's recruiting and invitation posts use it, or with a
/// picture, as photos and cards are shared.
namespace Verant::Pomlet::SocialShare {

/// Hands the text and the link, if any, to the share sheet. A desktop without one writes it to the log.
void ShareTextURL(const std::string& text, const std::optional<std::string>& url);
/// Hands the text and the picture's file to the share sheet; false where there is none to take them.
bool ShareImage(const std::string& text, const std::string& imagePath);

} // namespace Verant::Pomlet::SocialShare
