/*
 * Maps act names to functions: Add fills the table while static constants are initialised, and
 * Find reads it later.
 */
#include "sandbox/residents/Acts.h"

#include <stdexcept>

namespace Sandbox {

std::map<std::string, ResidentActs::Act>& ResidentActs::All()
{
    // Built on first use, so Add works whichever file's constants are initialised first.
    static std::map<std::string, Act> acts;
    return acts;
}

bool ResidentActs::Add(const std::string& name, Act act)
{
    if (!All().emplace(name, act).second)
        throw std::logic_error("The sandbox has two resident acts named " + name);
    return true;
}

ResidentActs::Act ResidentActs::Find(const std::string& name)
{
    const auto found = All().find(name);
    return found == All().end() ? nullptr : found->second;
}

} // namespace Sandbox
