#pragma once

#include <string>
#include <string_view>

namespace Verant::Pomlet::Park {

/// The player whom a chat line answers: the code that travels with the reply and the name shown as its mention.
struct ParkChatReplyData {
    std::string Mycode;
    std::string Name;

    /// Only a target with both a code and a name is shown as a reply.
    bool IsReply() const { return !Mycode.empty() && !Name.empty(); }
};

/// A reply travels as the typed text, a comma and the code of whom it answers.
std::string AddParamToChatMessage(std::string_view message, std::string_view replyMycode);
/// The code of whom a reply answers: its last field at ",", the whole text when it has no comma.
std::string GetTargetMycodeFromMessageWithParams(std::string_view messageWithParams);
/// The typed text of a reply: every field but the last, so that commas the player typed survive.
std::string GetMessageFromMessageWithParams(std::string_view messageWithParams);

} // namespace Verant::Pomlet::Park
