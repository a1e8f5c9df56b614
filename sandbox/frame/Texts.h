#pragma once

#include "sandbox/frame/Messages.h"

#include <string>
#include <string_view>

namespace Sandbox {

/// Stands for the web endpoint's address in sample data and stored state, which outlive any one port.
inline constexpr std::string_view WebPlaceholder = "sandbox://";

/// Picks the reader's language from a text written as "{{日本語|English|繁體中文}}". Other texts stay as they are.
std::string InLanguage(std::string_view text, std::string_view language);

/// Readies every string of a reply for the wire: picks its language and fills in the web address.
void PrepareOutgoing(Message& reply, std::string_view language, std::string_view webUrl);

/// Turns web addresses that a request hands back into their lasting form.
void PrepareIncoming(Message& request, std::string_view webUrl);

} // namespace Sandbox
