#include "sandbox/frame/Player.h"

#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Registry.h"

#include <algorithm>

namespace Sandbox {

stored::Account& Player::Account() const
{
    return static_cast<stored::Account&>(context->Record(mid, stored::Account::default_instance(), {}));
}

bool Player::HasOwn(const Message& prototype) const
{
    return IsNeighbour() && context->backend.world.Has("neighbours/" + Account().neighbour(), prototype);
}

Message& Player::State(const Message& prototype, const std::string& key) const
{
    if (!key.empty())
        return context->Record(mid, prototype, key);

    SampleWorld& world = context->backend.world;
    if (HasOwn(prototype))
        return context->Record(mid, world.Get("neighbours/" + Account().neighbour(), prototype), key);
    if (Account().newcomer() && world.Has("newcomer", prototype))
        return context->Record(mid, world.Get("newcomer", prototype), key);
    // A seasoned player's own folder stands in for the new player's file of the same kind: a name, an island and a
    // look of its own, so that two testers are two people to each other.
    const std::string own = Account().seasoned_as().empty() ? "" : SeasonedPlayers + Account().seasoned_as();
    const std::string base = !own.empty() && world.Has(own, prototype) ? own : "new-player";
    if (Account().seasoned() && world.Has("seasoned", prototype))
        return context->Record(mid, world.Merged(base, "seasoned", prototype), key);
    return context->Record(mid, world.Get(base, prototype), key);
}

void Player::SetUp() const
{
    stored::Account& account = Account();
    for (const auto& [name, setUp] : Registry::Instance().SetUps()) {
        if (std::ranges::count(account.set_ups(), name) > 0)
            continue;
        setUp(*context, *this);
        account.add_set_ups(name);
    }
}

} // namespace Sandbox
