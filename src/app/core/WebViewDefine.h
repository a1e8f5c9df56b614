#pragma once

#include "app/Prelude.h"

#include <string>
#include <string_view>

namespace Engine {
struct WebMessage;
}

namespace Verant::Pomlet::WebViewDefine {

/// What a page of ours asks the game to do with "scheme?param=...".
using SchemeHandler = Callback<void(const std::string&)>;

/// The script that hands a web form the player's and the device's data: `setFormVal('{"mycode": ...}');`. Every text
/// is escaped, so that whatever a player calls himself stays one value of the object.
std::string GetSetFormValText(std::string_view mycode, std::string_view nickname);

/// Fills "[mycode_value]" with the code and "[username_value]" with the nickname, encoded for an address.
std::string ReplaceMyCodeAndNickName(std::string_view url, std::string_view mycode, std::string_view nickname);

/// Acts on a message of a page: "open" shows an http or https address in the player's browser, "scheme" hands its
/// parameter to `onScheme`. Anything else is ignored.
void ParseWebViewMessage(const WebMessage& message, std::string_view mycode, std::string_view nickname,
                         const SchemeHandler& onScheme = {});

/// "https://host:port" of an address; empty when it is not an http or https address.
std::string OriginOf(std::string_view url);

/// Undoes the character references of HTML: "&amp;" and the like, and "&#39;".
std::string HtmlDecode(std::string_view text);

} // namespace Verant::Pomlet::WebViewDefine
