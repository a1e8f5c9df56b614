/*
 * Picks messages out of the trade setting by id, copying id and text so that the result does not
 * depend on the setting's lifetime.
 */
#include "app/core/items/TradeDefine.h"

#include "master/setting_master.pb.h"

namespace Verant::Pomlet {

std::vector<TradeDefine::SendMessage> TradeDefine::PickupMessages(const ::master::TradeSetting& setting,
                                                                  const std::array<std::string_view, 3>& ids)
{
    std::vector<SendMessage> messages;
    for (const std::string_view id : ids) {
        for (const auto& message : setting.send_messages())
            if (message.ap_message_id() == id) {
                messages.push_back({message.ap_message_id(), message.message()});
                // Stopping here keeps an id repeated in the setting from being offered twice.
                break;
            }
    }
    return messages;
}

} // namespace Verant::Pomlet
