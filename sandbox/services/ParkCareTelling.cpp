#include "sandbox/services/ParkCareTelling.h"

#include "sandbox/services/PlumpRules.h"
#include "sandbox/state/park.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/plump.pb.h"

#include <algorithm>
#include <limits>

namespace Sandbox::Park {

namespace {

const ::pomlet::PomletInfo* MainPomlet(const Player& player)
{
    for (const auto& pomlet : player.State<::stored::Creatures>().pomlets())
        if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
            return &pomlet;
    return nullptr;
}

/// Where a care's message tells the creature's level and lifetime experience, and a feed's end its belly, colours and
/// size; -1 for what the kind does not tell.
struct CareFacts {
    int satiation = -1;
    int colors = -1;
    int level = -1;
    int size = -1;
};

CareFacts FactsOf(const ::chatstream::ReceiveMessageStream& message)
{
    const std::string& act = message.act();
    if (act == "/food" && message.act_p_size() >= 17 && message.act_p(0) == 0)
        return {.satiation = 1, .colors = 2, .level = 15, .size = 17};
    if (act == "/shower" && message.act_p_size() >= 3)
        return {.level = 1};
    if (act == "/poop" && message.act_p_size() >= 5)
        return {.level = 3};
    return {};
}

int Clamped(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

/// What a care's message says of the speaker's creature is what the server knows of it, whatever the client wrote.
void TellCareFacts(const Player& speaker, ::chatstream::ReceiveMessageStream& message)
{
    const CareFacts facts = FactsOf(message);
    const ::pomlet::PomletInfo* pomlet = MainPomlet(speaker);
    if (!pomlet || facts.level < 0)
        return;
    auto& values = *message.mutable_act_p();
    values[facts.level] = pomlet->exp().level();
    values[facts.level + 1] = Clamped(pomlet->exp().lifetime_total());
    if (facts.satiation >= 0)
        values[facts.satiation] = pomlet->feed_info().satiation();
    if (facts.colors >= 0) {
        int at = facts.colors;
        for (const auto* color :
             {&pomlet->color().base_color(), &pomlet->color().sub_color_1(), &pomlet->color().sub_color_2()})
            for (const std::uint32_t channel : {color->red(), color->green(), color->blue(), color->alpha()})
                values[at++] = static_cast<int>(std::min<std::uint32_t>(channel, 255));
    }
    if (facts.size >= 0) {
        if (values.size() <= facts.size)
            values.Add(0);
        values[facts.size] = pomlet->size().size();
    }
}

/// Gives the message at least `count` values, the missing ones 0, so that a care's kind can be told whatever the
/// client sent of it.
void KeepValues(::chatstream::ReceiveMessageStream& message, int count)
{
    while (message.act_p_size() < count)
        message.add_act_p(0);
}

} // namespace

/// A meal's start shows while no meal of the speaker's waits for its feed: the game shows the start before it feeds,
/// so one start at a time goes unchecked. Its end shows once for each feed of the speaker's creature that the server
/// made, with the creature as the server keeps it, whatever the client wrote.
bool TellMeal(const Player& speaker, ::chatstream::ReceiveMessageStream& message)
{
    constexpr int LevelUpAt = 14;
    constexpr int EndValues = 18;
    auto& untold = speaker.State<stored::ParkCare>();
    message.clear_act_m();
    if (message.act_p_size() > 0 && message.act_p(0) > 0) {
        if (untold.meal_begun())
            return false;
        untold.set_meal_begun(true);
        message.clear_act_p();
        message.add_act_p(1);
        return true;
    }
    if (!untold.meal_untold())
        return false;
    KeepValues(message, EndValues);
    message.set_act_p(0, 0);
    message.set_act_p(LevelUpAt, untold.meal_level_up() ? 1 : 0);
    untold.set_meal_untold(false);
    untold.set_meal_level_up(false);
    TellCareFacts(speaker, message);
    return true;
}

/// A shower shows once for each that the server gave the speaker's creature, whatever the client wrote.
bool TellShower(const Player& speaker, ::chatstream::ReceiveMessageStream& message)
{
    constexpr int LevelUpAt = 0;
    constexpr int Values = 3;
    auto& untold = speaker.State<stored::ParkCare>();
    if (!untold.shower_untold())
        return false;
    message.clear_act_m();
    KeepValues(message, Values);
    message.set_act_p(LevelUpAt, untold.shower_level_up() ? 1 : 0);
    untold.set_shower_untold(false);
    untold.set_shower_level_up(false);
    TellCareFacts(speaker, message);
    return true;
}

/// A creature's droppings are shown to the room once for each potty that gave the speaker some, with the dd and the
/// trouble that the server gave, whatever the client wrote.
bool TellCreatureDroppings(const Player& speaker, ::chatstream::ReceiveMessageStream& message)
{
    constexpr int DdAt = 0;
    constexpr int TroubleAt = 1;
    constexpr int LevelUpAt = 2;
    constexpr int Values = 5;
    auto& untold = speaker.State<stored::ParkDroppings>();
    if (!untold.untold())
        return false;
    KeepValues(message, Values);
    message.set_act_p(DdAt, untold.dd());
    message.set_act_p(TroubleAt, untold.trouble() ? 1 : 0);
    message.set_act_p(LevelUpAt, untold.level_up() ? 1 : 0);
    untold.Clear();
    TellCareFacts(speaker, message);
    return true;
}

/// The end of a feed of the shared pet tells the room its colour as the server keeps it, whatever the client wrote.
void TellPetColour(Context& context, ::chatstream::ReceiveMessageStream& message)
{
    if (message.act_p_size() < 4 || message.act_p(0) != 0)
        return;
    const ::common::ProtoColor color = PlumpRules::RoomColor(context);
    message.set_act_p(1, static_cast<int>(color.red()));
    message.set_act_p(2, static_cast<int>(color.green()));
    message.set_act_p(3, static_cast<int>(color.blue()));
}

/// The shared pet's droppings are shown to the room once for each tap of its tail that gave the speaker some, and as
/// many as the server gave, whatever the client wrote.
bool TellPetDroppings(Context& context, Player speaker, ::chatstream::ReceiveMessageStream& message)
{
    auto& visit = speaker.State<stored::PlumpVisit>();
    if (visit.droppings_untold() <= 0)
        return false;
    visit.set_droppings_untold(visit.droppings_untold() - 1);
    message.clear_act_p();
    message.add_act_p(PlumpRules::PlumpWorldOf(context).dd_per_toilet());
    return true;
}

} // namespace Sandbox::Park
