/*
 * Joins and splits a reply at its last comma, which works only while the code itself holds no
 * comma; the typed text may hold several.
 */
#include "app/park/log/ParkChatReplyData.h"

namespace Verant::Pomlet::Park {

std::string AddParamToChatMessage(std::string_view message, std::string_view replyMycode)
{
    std::string text(message);
    text += ',';
    text += replyMycode;
    return text;
}

std::string GetTargetMycodeFromMessageWithParams(std::string_view messageWithParams)
{
    // The text "a,b,X1" gives "X1", and one ending in a comma gives an empty code.
    const auto comma = messageWithParams.rfind(',');
    return std::string(comma == std::string_view::npos ? messageWithParams : messageWithParams.substr(comma + 1));
}

std::string GetMessageFromMessageWithParams(std::string_view messageWithParams)
{
    const auto comma = messageWithParams.rfind(',');
    return comma == std::string_view::npos ? std::string() : std::string(messageWithParams.substr(0, comma));
}

} // namespace Verant::Pomlet::Park
