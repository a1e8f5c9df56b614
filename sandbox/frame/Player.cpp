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

Message& Player::State(const Message& prototype, const std::string& key) const
{
    if (!key.empty())
        return context->Record(mid, prototype, key);

    SampleWorld& world = context->backend.world;
    const std::string ownFolder = "neighbours/" + Account().neighbour();
    const std::string folder = IsNeighbour() && world.Has(ownFolder, prototype) ? ownFolder : "new-player";
    return context->Record(mid, world.Get(folder, prototype), key);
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
