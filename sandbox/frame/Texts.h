#pragma once

#include "sandbox/frame/Messages.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Sandbox {

/// Stands for the web endpoint's address in sample data and stored state, which outlive any one port.
inline constexpr std::string_view WebPlaceholder = "sandbox://";

/// Picks the reader's language from a text written as "{{日本語|English|繁體中文}}". Other texts stay as they are.
std::string InLanguage(std::string_view text, std::string_view language);

/// A text as its reader gets it: in the reader's language, with the web address filled in, and whatever a player
/// wrote in it back as it was typed.
std::string ForReader(std::string_view text, std::string_view language, std::string_view webUrl);

/// Readies every string of a reply for the wire, each as `ForReader` gives it.
void PrepareOutgoing(Message& reply, std::string_view language, std::string_view webUrl);

/// Keeps what a player wrote in a request apart from the server's own texts, so that no reader's language or web
/// address is ever read into it, and turns web addresses that a request hands back into their lasting form.
void PrepareIncoming(Message& request, std::string_view webUrl);

/// A text with what a player wrote in it back as it was typed; the rest stays as it is.
std::string BackAsTyped(std::string text);

/// A player's words to stand inside or beside a text of the server's, such as a name in a message: no brace, bar or
/// web address of theirs is read as the server's markup, and each reader gets them as typed.
std::string Embedded(std::string_view words);

/// The same, for a text that the game lays out as markup of its own, such as a gift's words: the player's words show
/// there as typed too, with no tag and no place of a pattern in them.
std::string EmbeddedInMarkup(std::string_view words);

/// A text of the server's with its places "{0}", "{1}"... filled by the arguments, in any of its languages: its
/// markup "{{...|...|...}}" needs no escape. A player's words among the arguments are given `Embedded`.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments);

/// What a client wrote, kept as `PrepareIncoming` keeps it: "{{" and "sandbox://" are no longer read as the server's.
std::string KeptAsTyped(std::string_view typed);

} // namespace Sandbox
