// Every message of a park room comes from another player's client through the chat server, so any act, text and
// integers may arrive. The first byte picks the act, the text runs to the first zero byte, and the rest are the
// integers, four bytes each.

#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "fuzz/Fuzz.h"

#include <cstring>

using namespace Verant::Pomlet::Park;

namespace {

constexpr std::string_view Acts[] = {"/pin",        "/rec",
                                     "/jin",        "/out",
                                     "/exit",       "/mov",
                                     "/init",       "/pos",
                                     "/lft",        "/phr",
                                     "/cht",        "/wrt",
                                     "/sys",        "/food",
                                     "/shower",     "/poop",
                                     "/coordinate", "/pp_food",
                                     "/pp_poop",    "/ht",
                                     "/ht_react",   "/quest_progress",
                                     "/obj_pu",     "/dchat",
                                     "/unknown"};

} // namespace

FUZZ_INPUT(data, size)
{
    if (size == 0)
        return 0;
    const std::string_view act = Acts[data[0] % std::size(Acts)];
    const std::string_view rest = Fuzz::Text(data + 1, size - 1);
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    const std::string actM(rest.substr(0, end));
    std::vector<int> actP;
    for (std::size_t at = end + 1; at + 4 <= rest.size(); at += 4) {
        std::int32_t value = 0;
        std::memcpy(&value, rest.data() + at, 4);
        actP.push_back(value);
    }
    const auto message = CreateParkChatRoomMessage("FUZZ0001", act, actM, actP);
    if (message) {
        Fuzz::Expect(message->Mycode == "FUZZ0001" || act == "/rec", "a message keeps its sender");
        Fuzz::Expect(ConvertParkChatRoomMessageType(message->Act()) == message->MessageType(), "a kind has one code");
        if (const auto* move = dynamic_cast<const ParkChatRoomCreatureMoveMessage*>(message.Get()))
            Fuzz::Expect(move->Position.z == 0, "a position lies on the ground");
    }
    // A trick's text reads into a record, or into none, and what it reads writes again and reads back alike.
    if (act == "/ht") {
        if (const auto trick = ZodOvodiActionParameters::CreateFromJson("FUZZ0001", actM)) {
            const ZodOvodiActionAdditionalParameters& bag = trick->AdditionalParameters();
            (void)bag.TryGetRandomSeed();
            (void)bag.TryGetPosition();
            (void)bag.TryGetPositions();
            (void)bag.TryGetTime();
            (void)bag.TryGetQuantity();
            (void)bag.TryGetDelay();
            (void)bag.TryGetAttachType();
            (void)bag.TryGetScaleStatusType();
            (void)bag.TryGetCommand();
            const std::string written = trick->ToJson();
            const auto again = ZodOvodiActionParameters::CreateFromJson("FUZZ0001", written);
            Fuzz::Expect(again && again->ToJson() == written, "a trick writes what it reads");
        }
    } else if (act == "/ht_react") {
        if (const auto reaction = ZodOvodiReactionParameters::CreateFromJson("FUZZ0001", actM))
            Fuzz::Expect(reaction->Mycode() == "FUZZ0001", "a reaction is its sender's");
    }
    return 0;
}
