#pragma once

#include <string>
#include <string_view>

/// Keeps emoji and the scripts that the game's fonts lack out of what players write. Input screens ask on every
/// change and put the last accepted text back when the answer is yes.
namespace Verant::Pomlet::TextValidator {

/// Whether the text holds a refused character: a letter of an excluded script, or a mark, surrogate, private-use
/// character or symbol outside the few the game permits. Every character beyond the Basic Multilingual Plane is one.
bool ContainsEmoji(std::string_view text);

/// The character as typed when a transfer ID or password may hold it: printable ASCII without the space. Zero drops
/// it. The ideographic space is refused too.
char32_t TransferCharacter(char32_t character);

} // namespace Verant::Pomlet::TextValidator
