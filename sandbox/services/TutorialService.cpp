#include "enum/pomlet_enum.pb.h"
#include "enum/tutorial_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/storage.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/HotelRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/storage.pb.h"
#include "sandbox/state/tutorial.pb.h"
#include "tutorial/tutorial.client.h"

namespace Sandbox {

namespace {

/// The candidates of the tutorial wait among the player's waiting creatures under this key, apart from the storage's.
constexpr const char* StarterKey = "tutorial-starter";
/// How the starter comes: hungry, smelling and needing the potty, so that the care lesson has something to do.
constexpr int StarterSatiation = 20;
constexpr int StarterSmell = 60;
constexpr int StarterDroppings = 3;
/// The foods that come with the starter, for the feeding lesson.
constexpr const char* StarterFood = "8000-1-001-FO";
constexpr int StarterFoodCount = 5;

const stored::TutorialOffers& Offers(Context& call)
{
    return call.World<stored::TutorialOffers>("tutorial");
}

bool IsStarter(Context& call, const std::string& pomletId)
{
    const auto& starters = Offers(call).starters();
    return std::ranges::find(starters, pomletId, &::tutorial::TutorialSelectPomletInfo::pomlet_id) != starters.end();
}

/// A newborn wears its species' own colours, as the storage's offers give them.
::common::PomletColor StarterColor(Context& call, const std::string& pomletId)
{
    for (const stored::ReceivableKind& kind : call.World<stored::StorageOffers>("storage").constant_kinds())
        if (kind.pomlet_id() == pomletId && kind.has_body_color())
            return kind.body_color();
    return {};
}

/// The player's own outfit and island head the lists, so that a choice of the first entry keeps what a dress-up
/// or a redecoration made of them.
void FillChoices(Call& call, ::tutorial::GetTutorialCoordinateChoiceListReply& reply)
{
    const auto& offers = Offers(call);
    auto& own = *reply.add_fashion_choice_info_list();
    own.set_is_equip(true);
    *own.mutable_fashion_info() = call.State<::fashion::CoordinateBundle>();
    own.set_image_url(offers.own_fashion_image_url());
    for (const auto& set : offers.fashion_sets())
        *reply.add_fashion_choice_info_list() = set;
    auto& ownIsland = *reply.add_island_choice_info_list();
    ownIsland.set_is_equip(true);
    *ownIsland.mutable_island_info() = call.State<::island::IslandEquipItemInfo>();
    ownIsland.set_image_url(offers.own_island_image_url());
    for (const auto& set : offers.island_sets())
        *reply.add_island_choice_info_list() = set;
}

/// The sets on offer are the starter's: receiving it gives their clothes and island goods.
void GiveSets(Call& call)
{
    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    const auto give = [&](const std::string& itemId) {
        if (itemId.empty())
            return;
        const auto* held = FindRow(inventory.items(), &::item::UserItem::id, itemId);
        if (!held || held->stock() <= 0)
            GiveItem(call, inventory, wallet, itemId, 1);
    };
    const auto& offers = Offers(call);
    for (const auto& set : offers.fashion_sets()) {
        const auto& wearing = set.fashion_info().hom().wearing();
        for (const auto* slot : {&wearing.shape(), &wearing.eye(), &wearing.eyebrow(), &wearing.nose(),
                                 &wearing.mouth(), &wearing.cheek(), &wearing.front_hair(), &wearing.back_hair(),
                                 &wearing.tops(), &wearing.bottoms(), &wearing.onepiece(), &wearing.shoes()})
            give(slot->id());
        for (const auto* list : {&wearing.inners(), &wearing.outers(), &wearing.accessories(), &wearing.skins(),
                                 &wearing.hair_accessories()})
            for (const ::fashion::WearingItem& worn : *list)
                give(worn.id());
    }
    for (const auto& set : offers.island_sets())
        for (const auto& placed : set.island_info().equip_items())
            give(placed.item_id());
}

} // namespace

SANDBOX_CALL(::tutorial::Tutorial::GetTutorialInfo)
{
    reply.set_step(static_cast<::tutorial_enum::TutorialStep>(call.State<stored::Profile>().tutorial_step()));
}

SANDBOX_CALL(::tutorial::Tutorial::UpdateTutorialInfo)
{
    auto& profile = call.State<stored::Profile>();
    // The tutorial only goes forward.
    Require(::tutorial_enum::TutorialStep_IsValid(request.step()));
    const bool completes = profile.tutorial_step() < ::tutorial_enum::TUTORIAL_COMPLETE &&
                           request.step() >= ::tutorial_enum::TUTORIAL_COMPLETE;
    profile.set_tutorial_step(std::max(profile.tutorial_step(), static_cast<int>(request.step())));
    if (completes)
        HotelRules::WelcomeMember(call, call.Caller());
}

SANDBOX_CALL(::tutorial::Tutorial::GetTutorialFlag)
{
    const auto& flags = call.State<stored::Profile>().tutorial_flags();
    // Every flag is told, so that the client needs no defaults of its own.
    for (int value = ::tutorial_enum::TutorialFlag_MIN + 1; value <= ::tutorial_enum::TutorialFlag_MAX; ++value) {
        if (!::tutorial_enum::TutorialFlag_IsValid(value))
            continue;
        const std::string& name = ::tutorial_enum::TutorialFlag_Name(static_cast<::tutorial_enum::TutorialFlag>(value));
        const auto found = flags.find(name);
        (*reply.mutable_flag_map())[name] = found != flags.end() && found->second;
    }
}

SANDBOX_CALL(::tutorial::Tutorial::UpdateTutorialFlag)
{
    Require(::tutorial_enum::TutorialFlag_IsValid(request.flag()) &&
            request.flag() != ::tutorial_enum::TUTORIAL_FLAG_UNKNWN);
    (*call.State<stored::Profile>().mutable_tutorial_flags())[::tutorial_enum::TutorialFlag_Name(request.flag())] =
        true;
}

SANDBOX_CALL(::tutorial::Tutorial::GetTutorialSelectPomletList)
{
    for (const auto& starter : Offers(call).starters())
        *reply.add_tutorial_select_pomlet_info_list() = starter;
}

SANDBOX_CALL(::tutorial::Tutorial::GetTutorialReceivablePomletListV2)
{
    if (!IsStarter(call, request.pomlet_id()))
        throw Refusal("PomletNotOffered", "{{このポムレットはいま配布されていません|This pomlet is not handed out now.|"
                                          "這種波姆雷特現在沒有發放}}");
    auto& waiting = call.State<stored::Waiting>();
    int count = 0;
    for (const auto& individual : waiting.individuals())
        count += individual.gift_key() == StarterKey && individual.pomlet_id() == request.pomlet_id();
    for (; count < std::max(1, Offers(call).individuals_per_starter()); ++count) {
        const std::uint64_t number = call.NextNumber("receive");
        auto& individual = *waiting.add_individuals();
        individual.set_receive_id("starter-" + std::to_string(number));
        individual.set_pomlet_id(request.pomlet_id());
        // Born a few days to a few weeks ago, so that the candidates differ.
        individual.set_birth_time(call.Now() -
                                  static_cast<std::int64_t>((number * 7919) % 40 + 2) * MillisecondsPerDay);
        *individual.mutable_color() = StarterColor(call, request.pomlet_id());
        individual.set_gift_key(StarterKey);
    }
    for (const auto& individual : waiting.individuals()) {
        if (individual.gift_key() != StarterKey || individual.pomlet_id() != request.pomlet_id())
            continue;
        auto& info = *reply.add_list();
        info.set_receive_id(individual.receive_id());
        info.set_pomlet_id(individual.pomlet_id());
        info.set_birth_time(individual.birth_time());
    }
    reply.set_period(1);
}

SANDBOX_CALL(::tutorial::Tutorial::ReceiveTutorialPomlet)
{
    // The starter is chosen before the names; a player who goes back and chooses again swaps it. A lesson taken out of
    // turn before the names, such as a watering, moves the step on but registers nothing.
    const auto& profile = call.State<stored::Profile>();
    const bool named = !profile.hom_name().empty() && profile.tutorial_step() >= ::tutorial_enum::TUTORIAL_NAME;
    if (named || profile.tutorial_step() >= ::tutorial_enum::TUTORIAL_COMPLETE)
        throw Refusal(
            "TutorialPomletReceived",
            "{{ポムレットはもう受け取っています|You have already received your pomlet.|已經領取過波姆雷特了}}");
    auto& waiting = call.State<stored::Waiting>();
    auto& individuals = *waiting.mutable_individuals();
    const auto found = std::ranges::find_if(individuals, [&](const auto& individual) {
        return individual.gift_key() == StarterKey && individual.receive_id() == request.receive_id();
    });
    if (found == individuals.end())
        throw Refusal("ReceiveNotFound", "{{このポムレットはもういません|This pomlet is no longer waiting.|"
                                         "這隻波姆雷特已經不在了}}");
    const auto& species = call.World<::master::ClientPomletMasterData>("masters/pomlets").pomlet_list();
    const auto row = std::ranges::find(species, found->pomlet_id(), &::master::ClientPomletMaster::pomlet_id);
    Require(row != species.end());

    // A starter chosen before goes back to the lab. Any other creature the player holds, such as a gift's, stays, and
    // gives the lead to the new starter.
    auto& held = call.State<stored::Creatures>();
    auto& creatures = *held.mutable_pomlets();
    for (int index = creatures.size() - 1; index >= 0; --index) {
        ::pomlet::PomletInfo& other = *creatures.Mutable(index);
        if (other.pomlet_uid() == held.starter_uid()) {
            creatures.DeleteSubrange(index, 1);
        } else if (other.member_status() == ::pomlet_enum::MAIN_POMLET) {
            other.set_member_status(::pomlet_enum::IN_STORAGE);
            other.set_sleep_start_time(call.Now());
        }
    }
    ::pomlet::PomletInfo& pomlet = *creatures.Add();
    pomlet.set_pomlet_uid("pomlet-" + std::to_string(call.NextNumber("pomlet")));
    held.set_starter_uid(pomlet.pomlet_uid());
    pomlet.set_pomlet_id(found->pomlet_id());
    pomlet.set_name(row->name());
    pomlet.set_period(1);
    pomlet.set_birth_time(found->birth_time());
    pomlet.set_receive_time(call.Now());
    pomlet.set_member_status(::pomlet_enum::MAIN_POMLET);
    *pomlet.mutable_color() = found->color();
    pomlet.mutable_feed_info()->set_satiation(StarterSatiation);
    pomlet.mutable_feed_info()->set_next_update_time(call.Now() + MillisecondsPerDay / 4);
    pomlet.mutable_smell_info()->set_smell(StarterSmell);
    pomlet.mutable_smell_info()->set_next_update_time(call.Now() + MillisecondsPerDay / 4);
    pomlet.mutable_toilet_info()->set_excreted_dd(StarterDroppings);
    pomlet.mutable_toilet_info()->set_next_update_time(call.Now() + MillisecondsPerDay / 4);
    pomlet.mutable_exp()->set_level(1);
    // The other candidates go back to the lab.
    for (int index = individuals.size() - 1; index >= 0; --index)
        if (individuals.Get(index).gift_key() == StarterKey)
            individuals.DeleteSubrange(index, 1);

    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    const auto* food = FindRow(inventory.items(), &::item::UserItem::id, StarterFood);
    if (!food || food->stock() < StarterFoodCount)
        GiveItem(call, inventory, wallet, StarterFood, StarterFoodCount - (food ? food->stock() : 0));
    GiveSets(call);
    // The outfit list opens on the first set on offer and dresses the Diz in it; the Diz wears the same here, so that
    // a player who closes the list without choosing keeps what it showed.
    const auto& fashionSets = Offers(call).fashion_sets();
    if (!fashionSets.empty())
        *call.State<::fashion::CoordinateBundle>().mutable_hom() = fashionSets.Get(0).fashion_info().hom();

    *reply.mutable_pomlet_info() = pomlet;
    *reply.mutable_island_info() = call.State<::island::IslandEquipItemInfo>();
    *reply.mutable_fashion_info() = call.State<::fashion::CoordinateBundle>();
}

SANDBOX_CALL(::tutorial::Tutorial::GetTutorialCoordinateChoiceListV2)
{
    if (!IsStarter(call, request.pomlet_id()))
        throw Refusal("PomletNotOffered", "{{このポムレットはいま配布されていません|This pomlet is not handed out now.|"
                                          "這種波姆雷特現在沒有發放}}");
    FillChoices(call, reply);
}

} // namespace Sandbox
