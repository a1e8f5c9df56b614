/*
 * Keeps a player's creatures from the moment they are offered until they are housed, and decides
 * which of them are on the island. A creature starts as an individual in the player's Waiting
 * state, made by AddIndividual, and TakeIn turns it into an entry of Creatures when a receive call
 * picks it by its id. An empty gift key marks the individuals that storage itself hands out, and
 * any other key ties them to a gift or to another service's offer. TakeIn never removes the
 * individual it was given, so its callers do that afterwards. The other calls page through the
 * cages, sell new ones and set the party, while the new-player hooks complete or build the
 * starting creatures.
 */
#include "billing/billing.pb.h"
#include "master/pomlet_master.pb.h"
#include "master/setting_master.pb.h"
#include "pomlet/storage.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/HiddenShopRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/StorageRules.h"
#include "sandbox/state/storage.pb.h"

namespace Sandbox {

namespace {

using ::pomlet::PomletInfo;

// The most creatures that can be on the island at once. The keeper's sample creatures and
// UpdatePartyMember both rely on it, and the member statuses must have that many consecutive
// values.
constexpr int PartySize = 3;
// Used only to spread the ages of newborns, so leap days don't matter.
constexpr std::int64_t MillisecondsPerYear = 365 * MillisecondsPerDay;

const stored::StorageOffers& Offers(Context& call)
{
    return call.World<stored::StorageOffers>("storage");
}

// Null for an id that the masters don't have, so each caller must decide what an unknown species
// means. The search is linear, and sorting runs it for every comparison.
const ::master::ClientPomletMaster* SpeciesRow(Context& call, const std::string& pomletId)
{
    const auto& species = call.World<::master::ClientPomletMasterData>("masters/pomlets").pomlet_list();
    const auto found = std::ranges::find(species, pomletId, &::master::ClientPomletMaster::pomlet_id);
    return found == species.end() ? nullptr : &*found;
}

// The family comes from the storage offers, not from the species' master row. A species missing
// from that list counts as the other family.
bool IsRadidiviv(Context& call, const std::string& pomletId)
{
    const auto& radidiviv = Offers(call).radidiviv_species();
    return std::ranges::find(radidiviv, pomletId) != radidiviv.end();
}

/// Whether the filter keeps a species. Both families asked for at once is no family filter.
bool PassesFamily(Context& call, const ::pomlet::PomletFilterInfo& filter, const std::string& pomletId)
{
    // Equal flags mean that neither or both families were asked for, so everything passes.
    if (filter.radidiviv_only() == filter.dozodozaz_only())
        return true;
    // Exactly one flag is set here. With radidiviv_only the listed species stay; with
    // dozodozaz_only the comparison is against false, so every species outside the list stays.
    return IsRadidiviv(call, pomletId) == filter.radidiviv_only();
}

/// Orders creatures as the storage list is asked to; ties keep the order in which they came.
void SortPomlets(Context& call, std::vector<const PomletInfo*>& pomlets, const ::pomlet::PomletSortInfo& sort)
{
    // A species without a master row gets the largest number and so comes last in ascending order.
    const auto order = [&](const PomletInfo& pomlet) {
        const auto* row = SpeciesRow(call, pomlet.pomlet_id());
        return row ? row->order() : std::numeric_limits<int>::max();
    };
    // An unknown species has an empty name here, which puts it first in ascending order.
    const auto scientific = [&](const PomletInfo& pomlet) {
        const auto* row = SpeciesRow(call, pomlet.pomlet_id());
        return row ? row->scientific_name() : std::string();
    };
    const bool descending = sort.order_type() == ::common_enum::DESCENDING;
    // This first pass sets the order of ties, and the stable sort below preserves it.
    std::ranges::stable_sort(
        pomlets, [](const auto* left, const auto* right) { return left->receive_time() < right->receive_time(); });
    // Descending order swaps the operands instead of reversing the result, so ties still run from
    // the oldest receipt. Two creatures of level 5 received at times 10 and 20 stay in that order
    // in both directions.
    const auto by = [&](auto key) {
        std::ranges::stable_sort(pomlets, [&](const auto* left, const auto* right) {
            return descending ? key(*right) < key(*left) : key(*left) < key(*right);
        });
    };
    switch (sort.sort_type()) {
    case ::pomlet_enum::SCIENTIFIC_NAME:
        by(scientific);
        return;
    case ::pomlet_enum::RECEIVE:
        by([](const PomletInfo& pomlet) { return pomlet.receive_time(); });
        return;
    // Compares the period first and falls back to the species' order within the same period.
    case ::pomlet_enum::RELEASE:
        by([&](const PomletInfo& pomlet) { return std::pair(pomlet.period(), order(pomlet)); });
        return;
    case ::pomlet_enum::POMLET_LEVEL:
        by([](const PomletInfo& pomlet) { return pomlet.exp().level(); });
        return;
    // Any sort type not named above, including an unset one, gives the order of the masters.
    default:
        by(order);
        return;
    }
}

/// When the limited species stop being handed out: their period starts the first time the player is shown them.
std::int64_t LimitedUntil(Context& call, stored::Waiting& waiting)
{
    // Zero means that the period has not started. Once written, the end stays fixed, even if the
    // offers change later.
    if (waiting.limited_until() == 0) {
        std::int64_t longest = 0;
        // All limited species share one end, set by the longest offer. Kinds offered for 7 and 14
        // days both stop 14 days after the first showing. With no limited kinds the end is the
        // present moment, so the period is over at once.
        for (const auto& kind : Offers(call).limited_kinds())
            longest = std::max(longest, kind.days_on_offer());
        waiting.set_limited_until(call.Now() + longest * MillisecondsPerDay);
    }
    return waiting.limited_until();
}

/// Whether a species is handed out now: always, or for a limited time that has not run out.
bool IsHandedOut(Context& call, stored::Waiting& waiting, const std::string& pomletId)
{
    const auto& offers = Offers(call);
    const auto among = [&](const auto& kinds) {
        return std::ranges::find(kinds, pomletId, &stored::ReceivableKind::pomlet_id) != kinds.end();
    };
    // The order matters: LimitedUntil may start the period, so it is reached only for a species
    // that is limited and not also constant. The end instant itself no longer counts as on offer.
    return among(offers.constant_kinds()) ||
           (among(offers.limited_kinds()) && call.Now() < LimitedUntil(call, waiting));
}

[[noreturn]] void NotHandedOut()
{
    throw Refusal("PomletNotOffered",
                  "{{このポムレットはいま配布されていません|This pomlet is not handed out now.|這種波姆現在沒有發放}}");
}

// Reads the counts as they stand, so a call that adds a creature or a cage must fill the summary
// after the change.
void FillSummary(const stored::Creatures& creatures, ::pomlet::PomletListSummaryInfo& summary)
{
    summary.set_pomlet_count(creatures.pomlets_size());
    summary.set_slot_count(creatures.slot_count());
    summary.set_max_slot_count(creatures.max_slot_count());
}

/// Colours that suit a creature of any species, varied by the seed.
::common::PomletColor VariedColor(std::uint64_t seed)
{
    static constexpr std::array<std::array<int, 3>, 6> Bases{
        {{255, 214, 165}, {202, 231, 255}, {214, 244, 208}, {255, 222, 236}, {236, 226, 255}, {255, 246, 196}}};
    // The remainder picks the base colour, and the quotient shifts the choice of the second one.
    // Seed 0 gives entries 0 and 1, while seed 6 gives entries 0 and 2. The pairs repeat after 36
    // seeds, and the two colours can be the same, as with seed 1.
    const auto& base = Bases[seed % Bases.size()];
    const auto& sub = Bases[(seed / Bases.size() + 1) % Bases.size()];
    ::common::PomletColor color;
    const auto fill = [](::common::ProtoColor& target, const std::array<int, 3>& rgb) {
        target.set_red(rgb[0]);
        target.set_green(rgb[1]);
        target.set_blue(rgb[2]);
        target.set_alpha(255);
    };
    fill(*color.mutable_base_color(), base);
    fill(*color.mutable_sub_color_1(), sub);
    // The third colour is white for every seed, and all three are opaque.
    fill(*color.mutable_sub_color_2(), {255, 255, 255});
    return color;
}

/// What a newborn of the species wears: the species' own colours where the offers give them, as its picture shows.
/// A special gift's individuals differ from one another, and the player sees each one's colours before choosing.
::common::PomletColor NewbornColor(Context& call, const std::string& pomletId, const std::string& giftKey,
                                   std::uint64_t number)
{
    const auto& offers = Offers(call);
    // Constant kinds are searched before limited ones, and an entry without a body colour is
    // passed over. If none has one, the colour varies by number, just as it does for individuals
    // under a key.
    if (giftKey.empty())
        for (const auto* kinds : {&offers.constant_kinds(), &offers.limited_kinds()})
            for (const stored::ReceivableKind& kind : *kinds)
                if (kind.pomlet_id() == pomletId && kind.has_body_color())
                    return kind.body_color();
    return VariedColor(number);
}

// Appends to the waiting list and returns the entry inside it. GiveNewborn depends on the new
// entry being the last. The species is not checked here; TakeIn does that.
stored::WaitingPomlet& AddIndividual(Context& call, stored::Waiting& waiting, const std::string& pomletId,
                                     const std::string& giftKey)
{
    // This one number decides the id, the age and any varied colour. The age is 1 to 1500 days
    // plus up to four sevenths of a year. Number 1 gives 7919 % 1500 + 1 = 420 days plus a seventh
    // of a year, about 472 days in all.
    const std::uint64_t number = call.NextNumber("receive");
    auto& individual = *waiting.add_individuals();
    individual.set_receive_id("receive-" + std::to_string(number));
    individual.set_pomlet_id(pomletId);
    // Born some days to a few years ago, so that the ages differ.
    individual.set_birth_time(call.Now() - static_cast<std::int64_t>((number * 7919) % 1500 + 1) * MillisecondsPerDay -
                              static_cast<std::int64_t>(number % 5) * MillisecondsPerYear / 7);
    *individual.mutable_color() = NewbornColor(call, pomletId, giftKey, number);
    individual.set_gift_key(giftKey);
    return individual;
}

/// Takes a waiting individual into storage.
const PomletInfo& TakeIn(Context& call, stored::Creatures& creatures, const stored::WaitingPomlet& individual)
{
    // Both this check and the species check come before anything is added, so a refusal leaves the
    // creatures as they were.
    if (creatures.pomlets_size() >= creatures.slot_count())
        throw Refusal("PomletStorageFull", "{{保管ケージがいっぱいです|Every cage is taken.|保管籠已經滿了}}");
    const auto* species = SpeciesRow(call, individual.pomlet_id());
    Require(species != nullptr);
    PomletInfo& pomlet = *creatures.add_pomlets();
    // The uid has its own counter and is unrelated to the receive id, which is not carried over.
    pomlet.set_pomlet_uid("pomlet-" + std::to_string(call.NextNumber("pomlet")));
    pomlet.set_pomlet_id(individual.pomlet_id());
    pomlet.set_name(species->name());
    pomlet.set_period(1);
    pomlet.set_birth_time(individual.birth_time());
    pomlet.set_receive_time(call.Now());
    // A creature in storage carries the time its sleep began. UpdatePartyMember sets it to zero
    // when the creature goes to the island.
    pomlet.set_sleep_start_time(call.Now());
    pomlet.set_member_status(::pomlet_enum::IN_STORAGE);
    *pomlet.mutable_color() = individual.color();
    pomlet.mutable_feed_info()->set_satiation(50);
    // The needs first change a quarter of a day, or six hours, after arrival.
    pomlet.mutable_feed_info()->set_next_update_time(call.Now() + MillisecondsPerDay / 4);
    pomlet.mutable_smell_info()->set_next_update_time(call.Now() + MillisecondsPerDay / 4);
    pomlet.mutable_toilet_info()->set_next_update_time(call.Now() + MillisecondsPerDay / 4);
    pomlet.mutable_exp()->set_level(1);
    return pomlet;
}

// Returns the gift inside the player's state, so that ReceiveSpPomlet can mark it as received. An
// unknown key and a gift already received get the same refusal.
stored::SpecialGift& OpenGift(Call& call, const std::string& giftKey)
{
    auto& gifts = *call.State<stored::Waiting>().mutable_gifts();
    auto* gift = FindRow(gifts, &stored::SpecialGift::gift_key, giftKey);
    if (!gift || gift->received())
        throw Refusal("GiftNotFound",
                      "{{このプレゼントはもう受け取られています|This present has already been received.|"
                      "這個禮物已經領取過了}}");
    return *gift;
}

// An empty species id removes the individuals of every species under the key. An empty gift key
// would match the ones that storage hands out itself.
void RemoveIndividuals(stored::Waiting& waiting, const std::string& giftKey, const std::string& pomletId)
{
    auto& individuals = *waiting.mutable_individuals();
    // Runs backwards because a deletion moves the later entries down by one, and a forward loop
    // would skip the entry after each one removed.
    for (int index = individuals.size() - 1; index >= 0; --index) {
        const auto& individual = individuals.Get(index);
        if (individual.gift_key() == giftKey && (pomletId.empty() || individual.pomlet_id() == pomletId))
            individuals.DeleteSubrange(index, 1);
    }
}

} // namespace

namespace StorageRules {

stored::WaitingPomlet& AddIndividual(Call& call, stored::Waiting& waiting, const std::string& pomletId,
                                     const std::string& tag)
{
    // The qualifier is needed: without it, the name would resolve to this function and call itself
    // for ever.
    return Sandbox::AddIndividual(call, waiting, pomletId, tag);
}

const ::pomlet::PomletInfo& TakeIn(Call& call, stored::Creatures& creatures, const stored::WaitingPomlet& individual)
{
    return Sandbox::TakeIn(call, creatures, individual);
}

bool IsSpecies(Call& call, const std::string& pomletId)
{
    return SpeciesRow(call, pomletId) != nullptr;
}

// Lets the newborn pass through the waiting list so that it gets its id, age and colour the usual
// way. An unknown species is stopped only in TakeIn, so a caller with an uncertain id should ask
// IsSpecies first.
const ::pomlet::PomletInfo& GiveNewborn(Call& call, const std::string& pomletId)
{
    auto& creatures = call.State<stored::Creatures>();
    // Checked before the newborn is made, so that a refusal leaves nobody waiting.
    if (creatures.pomlets_size() >= creatures.slot_count())
        throw Refusal("PomletStorageFull", "{{保管ケージがいっぱいです|Every cage is taken.|保管籠已經滿了}}");
    auto& waiting = call.State<stored::Waiting>();
    // A copy, not a reference, because the entry is removed on the next line and TakeIn still
    // needs its values. The empty key gives it the species' own colours where the offers have
    // them.
    const stored::WaitingPomlet individual = Sandbox::AddIndividual(call, waiting, pomletId, {});
    waiting.mutable_individuals()->RemoveLast();
    return Sandbox::TakeIn(call, creatures, individual);
}

} // namespace StorageRules

// Completes the creatures that a new player starts with by giving them what can't be fixed in
// sample data: a unique uid and times relative to now.
SANDBOX_NEW_PLAYER(Creatures)
{
    auto& creatures = player.State<stored::Creatures>();
    for (::pomlet::PomletInfo& pomlet : *creatures.mutable_pomlets()) {
        // A uid means that the creature is already complete. This also leaves the keeper's
        // creatures alone if they were built first.
        if (!pomlet.pomlet_uid().empty())
            continue;
        pomlet.set_pomlet_uid("pomlet-" + std::to_string(context.NextNumber("pomlet")));
        // The sample creatures were born a few days before they came to the island.
        pomlet.set_birth_time(context.Now() - 3 * MillisecondsPerDay);
        pomlet.set_receive_time(context.Now());
        // Those that start on the island are awake and get no sleep time.
        if (pomlet.member_status() == ::pomlet_enum::IN_STORAGE)
            pomlet.set_sleep_start_time(context.Now());
        pomlet.mutable_feed_info()->set_next_update_time(context.Now() + MillisecondsPerDay / 4);
        pomlet.mutable_smell_info()->set_next_update_time(context.Now() + MillisecondsPerDay / 4);
        // They arrive needing the potty, so the first visit finds their droppings.
        pomlet.mutable_toilet_info()->set_next_update_time(context.Now());
    }
}

/// The sample keeper's creatures: three on the island and the rest in storage, of every species, age and level, come
/// one after another over the last years.
SANDBOX_NEW_PLAYER(KeeperCreatures)
{
    if (player.Account().neighbour() != "keeper")
        return;
    constexpr int Count = 500;
    static constexpr std::array<std::array<const char*, 3>, 10> Names{{{"まる", "Maru", "小圓"},
                                                                       {"ふわ", "Fuwa", "蓬蓬"},
                                                                       {"しずく", "Drop", "水滴"},
                                                                       {"ほし", "Star", "星星"},
                                                                       {"こけ", "Moss", "青苔"},
                                                                       {"もも", "Momo", "桃桃"},
                                                                       {"そら", "Sora", "天天"},
                                                                       {"くるみ", "Kurumi", "胡桃"},
                                                                       {"あめ", "Ame", "小雨"},
                                                                       {"ぽぽ", "Popo", "波波"}}};
    const auto& species = context.World<::master::ClientPomletMasterData>("masters/pomlets").pomlet_list();
    // Without species the remainder below would divide by zero. Leaving before the list is cleared
    // also keeps the creatures the player already had.
    if (species.empty())
        return;
    auto& creatures = player.State<stored::Creatures>();
    // Replaces whatever the player started with. Since the new creatures all have uids, it doesn't
    // matter which of the two hooks runs first, apart from the numbers used up.
    creatures.clear_pomlets();
    for (int index = 0; index < Count; ++index) {
        PomletInfo& pomlet = *creatures.add_pomlets();
        // Names and levels both repeat every ten creatures, so each name goes with one level.
        // Index 12 is "Drop13" at level 3. The running number keeps the names distinct.
        const auto& name = Names[index % Names.size()];
        pomlet.set_pomlet_uid("pomlet-" + std::to_string(context.NextNumber("pomlet")));
        pomlet.set_pomlet_id(species.Get(index % species.size()).pomlet_id());
        pomlet.set_name("{{" + std::string(name[0]) + std::to_string(index + 1) + "|" + name[1] +
                        std::to_string(index + 1) + "|" + name[2] + std::to_string(index + 1) + "}}");
        pomlet.set_period(1);
        // Index 0 came 500 days ago and index 499 one day ago, so the list is already in order of
        // receipt. Each was born one to seven days before it came.
        pomlet.set_receive_time(context.Now() - static_cast<std::int64_t>(Count - index) * MillisecondsPerDay);
        pomlet.set_birth_time(pomlet.receive_time() - static_cast<std::int64_t>(index % 7 + 1) * MillisecondsPerDay);
        // The first three indexes take the statuses 1 to 3, one island place each.
        pomlet.set_member_status(index < PartySize ? static_cast<::pomlet_enum::PomletPartyMemberStatus>(index + 1)
                                                   : ::pomlet_enum::IN_STORAGE);
        if (index >= PartySize)
            pomlet.set_sleep_start_time(context.Now() - static_cast<std::int64_t>(index % 30) * MillisecondsPerDay);
        else // Those on the island show others their pictures, as every neighbour's do.
            pomlet.set_thumb_url("sandbox://images/neighbour-keeper-" + std::to_string(index + 1) + ".png");
        // Creatures in storage have no thumbnail, so their image stays empty too.
        pomlet.set_image_url(pomlet.thumb_url());
        *pomlet.mutable_color() = VariedColor(static_cast<std::uint64_t>(index));
        // Satiation runs from 40 to 99, and the smell below from 0 to 49, so the sample shows a
        // range of conditions.
        pomlet.mutable_feed_info()->set_satiation(40 + index % 60);
        pomlet.mutable_feed_info()->set_next_update_time(context.Now() + MillisecondsPerDay / 4);
        pomlet.mutable_smell_info()->set_smell(index % 50);
        pomlet.mutable_smell_info()->set_next_update_time(context.Now() + MillisecondsPerDay / 4);
        pomlet.mutable_toilet_info()->set_next_update_time(context.Now() + MillisecondsPerDay / 4);
        pomlet.mutable_exp()->set_level(1 + index % 10);
    }
}

SANDBOX_CALL(::pomlet::Storage::GetSummaryInfo)
{
    FillSummary(call.State<stored::Creatures>(), reply);
}

// Builds the whole list of cages first and cuts the page from it last, so offsets count free cages
// as well as creatures.
SANDBOX_CALL(::pomlet::Storage::GetPomletList)
{
    // Negative values must be refused before the conversion to an unsigned type below, where they
    // would become huge.
    Require(request.list_param().offset() >= 0 && request.list_param().limit() >= 0);
    const auto& creatures = call.State<stored::Creatures>();
    const auto& filter = request.filter_info();
    const auto& wanted = filter.pomlet_id_list();
    // Uses the same rule as PassesFamily: both family flags together are no filter, so the free
    // cages are still shown.
    const bool filtered = !wanted.empty() || filter.radidiviv_only() != filter.dozodozaz_only();

    std::vector<const PomletInfo*> pomlets;
    for (const PomletInfo& pomlet : creatures.pomlets()) {
        // A creature must pass both the list of wanted species and the family filter.
        if (!wanted.empty() && std::ranges::find(wanted, pomlet.pomlet_id()) == wanted.end())
            continue;
        if (PassesFamily(call, filter, pomlet.pomlet_id()))
            pomlets.push_back(&pomlet);
    }
    SortPomlets(call, pomlets, request.sort_info());

    // The creatures, then the free cages, then the one cage that can be bought next. A filtered list has only
    // creatures.
    std::vector<::pomlet::PomletStorageSlotInfo> slots;
    for (const PomletInfo* pomlet : pomlets) {
        auto& slot = slots.emplace_back();
        slot.set_status(::pomlet_enum::POMLET_SLOT);
        *slot.mutable_pomlet_info() = *pomlet;
    }
    if (!filtered) {
        // With 3 creatures, 5 cages and a maximum of 8, the list has 3 creatures, 2 free cages and
        // 1 to buy, 6 entries in all. At the maximum the one to buy is left out.
        const int open = std::min(creatures.slot_count(), creatures.max_slot_count());
        for (int index = creatures.pomlets_size(); index < open; ++index)
            slots.emplace_back().set_status(::pomlet_enum::EMPTY_SLOT);
        if (creatures.slot_count() < creatures.max_slot_count())
            slots.emplace_back().set_status(::pomlet_enum::OPENABLE_SLOT);
    }

    const auto offset = static_cast<std::size_t>(request.list_param().offset());
    const auto limit = static_cast<std::size_t>(request.list_param().limit());
    // An offset past the end gives an empty page rather than an error.
    for (std::size_t index = offset; index < slots.size() && index < offset + limit; ++index)
        *reply.add_list() = slots[index];
    // With 6 entries and a limit of 4, offset 0 returns 4 as the next offset, and offset 4 returns
    // the last two entries and -1, which ends the paging.
    reply.set_next_offset(offset + limit < slots.size() ? static_cast<int>(offset + limit) : -1);
}

// The order of the uids is the order of the party. All the checks run before the first creature
// changes, so a refused party leaves the old one in place.
SANDBOX_CALL(::pomlet::Storage::UpdatePartyMember)
{
    auto& creatures = call.State<stored::Creatures>();
    const auto& uids = request.party_member_pomlet_uid_list();
    // The island can't be left empty.
    Require(!uids.empty() && uids.size() <= PartySize);
    for (int index = 0; index < uids.size(); ++index) {
        const PomletInfo* pomlet = FindRow(creatures.pomlets(), &PomletInfo::pomlet_uid, uids.Get(index));
        Require(pomlet != nullptr);
        // A uid given twice would claim two places for one creature.
        Require(std::count(uids.begin(), uids.end(), uids.Get(index)) == 1);
        // A guest of the club's hotel stays in its room until it checks out.
        if (pomlet->at_vox_hotel())
            throw Refusal("PomletAtHotel", "{{このポムレットはホテルにお泊まり中です|This pomlet is staying at the "
                                           "hotel.|這隻波姆雷特正在飯店住宿。}}");
    }
    // A creature that has run off stays on the island where it went until it is fetched; no cage can take it in.
    for (const PomletInfo& pomlet : creatures.pomlets()) {
        // Only a runaway that is now on the island and would be left out of the party is refused.
        // One that stays in the party does not block the change.
        if (pomlet.runaway() && pomlet.member_status() != ::pomlet_enum::IN_STORAGE &&
            std::ranges::find(uids, pomlet.pomlet_uid()) == uids.end())
            throw Refusal("PomletRunaway",
                          "{{家出中のポムレットは迎えに行くまであずけられません|A pomlet that has run "
                          "away can't go into storage until you fetch it.|離家出走的波姆雷特在接回來之前"
                          "無法寄放。}}");
    }
    for (PomletInfo& pomlet : *creatures.mutable_pomlets()) {
        const auto found = std::ranges::find(uids, pomlet.pomlet_uid());
        const bool wasAway = pomlet.member_status() == ::pomlet_enum::IN_STORAGE;
        if (found == uids.end()) {
            // Only a creature that leaves the island now starts to sleep. One that was already in
            // storage keeps its earlier time.
            if (!wasAway)
                pomlet.set_sleep_start_time(call.Now());
            pomlet.set_member_status(::pomlet_enum::IN_STORAGE);
            continue;
        }
        // The position in the request gives the status: the first uid becomes MAIN_POMLET and the
        // following ones take the next values, so those values must stay consecutive.
        pomlet.set_member_status(
            static_cast<::pomlet_enum::PomletPartyMemberStatus>(::pomlet_enum::MAIN_POMLET + (found - uids.begin())));
        pomlet.set_sleep_start_time(0);
    }
    // Answers in the order of the request, not in the order of storage.
    for (const std::string& uid : uids)
        *reply.add_pomlet_list() = RequireRow(*creatures.mutable_pomlets(), &PomletInfo::pomlet_uid, uid);
}

SANDBOX_CALL(::pomlet::Storage::OpenSlot)
{
    auto& creatures = call.State<stored::Creatures>();
    auto& wallet = call.State<stored::Wallet>();
    const int price =
        call.World<::master::ClientSettingMstReply>("masters/settings").pomlet_storage_setting().open_slot_price();
    // The client sends the price it showed, so the player never pays one they have not seen.
    if (request.price() != price)
        throw Refusal("PriceChanged", "{{ケージの値段がかわりました|The price of a cage has changed.|籠子的價格變了}}");
    if (creatures.slot_count() >= creatures.max_slot_count())
        throw Refusal("SlotLimit", "{{これ以上ケージを増やせません|You can't add any more cages.|無法再增加籠子了}}");
    // Free and paid GP count together. This check also ensures that the paid part below can't go
    // under zero.
    if (wallet.free_gp() + wallet.paid_gp() < price)
        throw Refusal("NotEnoughZevozuz", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    // Free GP goes first, as everywhere in the game.
    const std::int64_t fromFree = std::min<std::int64_t>(wallet.free_gp(), price);
    // At a price of 100 with 30 free and 200 paid, the free GP drops to 0 and the paid to 130.
    wallet.set_free_gp(wallet.free_gp() - fromFree);
    wallet.set_paid_gp(wallet.paid_gp() - (price - fromFree));
    creatures.set_slot_count(creatures.slot_count() + 1);

    // The reply carries every balance, including the dd that this call doesn't touch.
    reply.mutable_coin_info()->mutable_zevozuz_amount()->set_paid_amount(wallet.paid_gp());
    reply.mutable_coin_info()->mutable_zevozuz_amount()->set_free_amount(wallet.free_gp());
    reply.mutable_coin_info()->mutable_verera_amount()->set_paid_amount(wallet.paid_dd());
    reply.mutable_coin_info()->mutable_verera_amount()->set_free_amount(wallet.free_dd());
    FillSummary(creatures, *reply.mutable_summary_info());
}

SANDBOX_CALL(::pomlet::Storage::GetReceivablePomletKindList)
{
    const auto& offers = Offers(call);
    auto& waiting = call.State<stored::Waiting>();
    // Asked for even when no limited species is shown, because this is what starts the player's
    // limited period.
    const std::int64_t limitedUntil = LimitedUntil(call, waiting);
    // Constant kinds get zero as their time, and limited ones get the shared end.
    const auto add = [&](const stored::ReceivableKind& kind, auto* list, std::int64_t until) {
        auto& info = *list->Add();
        info.set_pomlet_id(kind.pomlet_id());
        info.set_activate_time(until);
        *info.mutable_color() = kind.color();
    };
    for (const auto& kind : offers.constant_kinds())
        add(kind, reply.mutable_constant_list(), 0);
    if (call.Now() < limitedUntil) {
        for (const auto& kind : offers.limited_kinds())
            add(kind, reply.mutable_limited_list(), limitedUntil);
    }
}

SANDBOX_CALL(::pomlet::Storage::GetReceivablePomletList)
{
    // These individuals follow the hidden shop's own rules, so this branch comes before the check
    // of what storage hands out.
    if (request.receive_type() == ::pomlet_enum::RtBuyYamiShop) {
        HiddenShopRules::OfferIndividuals(call, request.pomlet_id(), reply);
        return;
    }
    const auto& offers = Offers(call);
    auto& waiting = call.State<stored::Waiting>();
    if (!IsHandedOut(call, waiting, request.pomlet_id()))
        NotHandedOut();
    int count = 0;
    for (const auto& individual : waiting.individuals())
        count += individual.gift_key().empty() && individual.pomlet_id() == request.pomlet_id();
    // Only tops up what is missing: with one waiting and three wanted, two are added. Asking again
    // therefore shows the same individuals, unlike the list of a special gift. At least one is
    // offered even if the setting is zero.
    for (; count < std::max(1, offers.individuals_per_kind()); ++count)
        AddIndividual(call, waiting, request.pomlet_id(), {});
    for (const auto& individual : waiting.individuals()) {
        if (!individual.gift_key().empty() || individual.pomlet_id() != request.pomlet_id())
            continue;
        auto& info = *reply.add_list();
        info.set_receive_id(individual.receive_id());
        info.set_pomlet_id(individual.pomlet_id());
        info.set_birth_time(individual.birth_time());
    }
    reply.set_period(1);
}

SANDBOX_CALL(::pomlet::Storage::ReceivePomlet)
{
    auto& waiting = call.State<stored::Waiting>();
    auto& individuals = *waiting.mutable_individuals();
    const auto found = std::ranges::find_if(individuals, [&](const auto& individual) {
        // An individual under a key can't be taken here, even with a valid receive id, because it
        // belongs to a gift or another offer.
        return individual.gift_key().empty() && individual.receive_id() == request.receive_id();
    });
    if (found == individuals.end())
        throw Refusal("ReceiveNotFound", "{{このポムレットはもういません|This pomlet is no longer waiting.|"
                                         "這隻波姆已經不在了}}");
    // One waiting since its species' limited time still has to come while the species is handed out.
    if (!IsHandedOut(call, waiting, found->pomlet_id()))
        NotHandedOut();
    auto& creatures = call.State<stored::Creatures>();
    *reply.mutable_pomlet_info() = TakeIn(call, creatures, *found);
    // Removed only after TakeIn has read it. If every cage is taken, TakeIn throws first and the
    // individual goes on waiting.
    individuals.erase(found);
    FillSummary(creatures, *reply.mutable_summary_info());
}

SANDBOX_CALL(::pomlet::Storage::GetSpReceivablePomletKindList)
{
    const auto& gift = OpenGift(call, request.gift_key());
    std::vector<const ::master::ClientPomletMaster*> kinds;
    for (const std::string& pomletId : gift.pomlet_ids()) {
        const auto* row = SpeciesRow(call, pomletId);
        // Species that the masters don't know are left out, since the sort below needs their rows.
        if (row && PassesFamily(call, request.filter_info(), pomletId))
            kinds.push_back(row);
    }
    const bool descending = request.sort_info().order_type() == ::common_enum::DESCENDING;
    const bool byName = request.sort_info().sort_type() == ::pomlet_enum::SCIENTIFIC_NAME;
    std::ranges::stable_sort(kinds, [&](const auto* left, const auto* right) {
        const auto key = [&](const auto* row) {
            // Both keys must be strings, so the order is raised to six digits to compare as a
            // number would. Orders 9 and 12 become 100009 and 100012, whereas plain "12" would
            // sort before "9". This works for orders from 0 to 899999.
            return byName ? row->scientific_name() : std::to_string(100000 + row->order());
        };
        return descending ? key(right) < key(left) : key(left) < key(right);
    });
    for (const auto* row : kinds) {
        auto& info = *reply.add_special_list();
        info.set_pomlet_id(row->pomlet_id());
        info.set_radidiviv_pomlet(IsRadidiviv(call, row->pomlet_id()));
    }
}

SANDBOX_CALL(::pomlet::Storage::GetSpReceivablePomletList)
{
    const auto& gift = OpenGift(call, request.gift_key());
    // The species must be one that this gift offers.
    Require(std::ranges::find(gift.pomlet_ids(), request.pomlet_id()) != gift.pomlet_ids().end());
    // Each asking deals a fresh set of candidates.
    auto& waiting = call.State<stored::Waiting>();
    // The receive ids dealt earlier for this species stop working. Candidates of the gift's other
    // species stay, so the player can still choose one of those.
    RemoveIndividuals(waiting, request.gift_key(), request.pomlet_id());
    for (int count = 0; count < std::max(1, Offers(call).individuals_per_kind()); ++count) {
        const auto& individual = AddIndividual(call, waiting, request.pomlet_id(), request.gift_key());
        auto& info = *reply.add_list();
        info.set_receive_id(individual.receive_id());
        info.set_pomlet_id(individual.pomlet_id());
        info.set_birth_time(individual.birth_time());
        *info.mutable_color() = individual.color();
    }
    reply.set_period(1);
}

SANDBOX_CALL(::pomlet::Storage::ReceiveSpPomlet)
{
    auto& gift = OpenGift(call, request.gift_key());
    auto& waiting = call.State<stored::Waiting>();
    const auto* individual =
        FindRow(*waiting.mutable_individuals(), &stored::WaitingPomlet::receive_id, request.receive_id());
    // The receive id must belong to this very gift, not to another one or to the individuals that
    // storage hands out.
    if (!individual || individual->gift_key() != request.gift_key())
        throw Refusal::BadRequest();
    auto& creatures = call.State<stored::Creatures>();
    *reply.mutable_pomlet_info() = TakeIn(call, creatures, *individual);
    // Set after TakeIn, so a refusal for lack of a cage leaves the gift open to try again.
    gift.set_received(true);
    // The cage came through the gift box: choosing its creature takes it out of there.
    auto& box = call.State<stored::Giftbox>();
    // A gift that is not in the box gives a negative index, and the creature is still received.
    if (const int index = GiftboxRules::IndexOf(box, request.gift_key()); index >= 0) {
        ::giftbox::GiftboxItem used = box.gifts(index);
        // The entry was copied out before the deletion and gets its opening time as it moves to
        // the received list.
        used.set_open_time(call.Now());
        *box.add_received() = used;
        box.mutable_gifts()->DeleteSubrange(index, 1);
    }
    // Clears the gift's candidates of every species, the chosen one included. It has to follow
    // TakeIn, because the chosen individual is read from this same list.
    RemoveIndividuals(waiting, request.gift_key(), {});
    FillSummary(creatures, *reply.mutable_summary_info());
}

} // namespace Sandbox
