#pragma once

#include "chatgen1/chatstream/chatstream.pb.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

/// A message of the park's chat as a client sends it into `room`: its kind, its text and its numbers, and the code of
/// the player it claims to come from where a test speaks for one.
inline ::chatstream::SendMessageStream Said(const std::string& room, std::string act, std::string actM = {},
                                            const std::vector<int>& actP = {}, std::string mycode = {})
{
    ::chatstream::SendMessageStream message;
    message.set_cr_id(room);
    message.set_act(std::move(act));
    message.set_act_m(std::move(actM));
    message.set_my_cd(std::move(mycode));
    for (const int value : actP)
        message.add_act_p(value);
    return message;
}

/// The text of a cast of the trick as a client says it in a room: its id and the values it leaves, as JSON.
inline std::string Trick(const std::string& id, const nlohmann::ordered_json& bag)
{
    return nlohmann::ordered_json{{"htid", id}, {"adt", bag.dump()}}.dump();
}

} // namespace Verant::Pomlet
