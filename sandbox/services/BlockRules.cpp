#include "sandbox/services/BlockRules.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <array>
#include <string_view>

namespace Sandbox {

namespace {

using google::protobuf::FieldDescriptor;

/// The calls that name another player and meet a block in a way of their own, which their handlers keep: a profile
/// that tells of the block, a list or a shop that leaves the blocker out, a board that may still be read, a join of a
/// friend refused with the chat server's code, what the blocker may still do by their own choice. Every other call
/// that names a player on either side of a block is refused before its handler runs.
constexpr std::array OwnWays = {
    std::string_view("/bbs.Bbs/"),
    std::string_view("/bbs.ChildComment/"),
    std::string_view("/block.Block/"),
    std::string_view("/island.Visitor/"),
    std::string_view("/myshop.MyShop/BuyItem"),
    std::string_view("/myshop.MyShop/GetDisableReason"),
    std::string_view("/myshop.MyShop/ModifyFavoriteShop"),
    std::string_view("/pairwork.Pairwork/DisposePair"),
    std::string_view("/pairwork.Pairwork/FindUserForSendPairRequest"),
    std::string_view("/pairwork.Pairwork/GetIslandForSouvenirPhoto"),
    std::string_view("/pairwork.Pairwork/GetPairProgress"),
    std::string_view("/present.CoinPresent/SendCoinPresentList"),
    std::string_view("/profile.Profile/GetInfo"),
    std::string_view("/profile.Profile/GetProfile"),
    std::string_view("/report.Report/Report"),
    std::string_view("/roadmap.RoadMap/ChangeChatRoom"),
    std::string_view("/roadmap.RoadMap/DirectJoinChatRoom"),
    std::string_view("/roadmap.RoadMap/GetJoinGateInfo"),
    std::string_view("/trade.Trade/CheckTradingData"),
    std::string_view("/trade.Trade/TradeDetail"),
    std::string_view("/wishlist."),
};

bool HasOwnWay(std::string_view path)
{
    return std::ranges::any_of(OwnWays, [path](std::string_view way) {
        return way.ends_with('/') || way.ends_with('.') ? path.starts_with(way) : path == way;
    });
}

/// Whether a field of a request names a player by their code, as the protocol spells such fields.
bool NamesPlayer(const FieldDescriptor& field)
{
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_STRING)
        return false;
    const std::string_view name = field.name();
    return name == "mycode" || name == "myc" || name == "my_cd" || name.ends_with("_mycode") ||
           name.ends_with("mycode_list") || name.ends_with("_myc");
}

/// Calls `named` with every player code that the message or the messages inside it hold.
template<typename Named>
void ForEachNamedCode(const Message& message, const Named& named)
{
    const auto& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    reflection.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated())
                for (const Message& inner : reflection.GetRepeatedFieldRef<Message>(message, field))
                    ForEachNamedCode(inner, named);
            else
                ForEachNamedCode(reflection.GetMessage(message, field), named);
        } else if (NamesPlayer(*field)) {
            if (field->is_repeated())
                for (const std::string& code : reflection.GetRepeatedFieldRef<std::string>(message, field))
                    named(code);
            else
                named(reflection.GetString(message, field));
        }
    }
}

} // namespace

std::span<const std::string_view> BlockRules::CallsWithWaysOfTheirOwn()
{
    return OwnWays;
}

SANDBOX_GUARD(BlocksApart)
{
    if (HasOwnWay(path))
        return;
    const Player caller = call.Caller();
    ForEachNamedCode(request, [&](const std::string& code) {
        if (code.empty() || code == caller.Mycode())
            return;
        if (const auto other = FriendRules::AnyByMycode(call, code))
            BlockRules::RequireNotApart(caller, *other);
    });
}

} // namespace Sandbox
