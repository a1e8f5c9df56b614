#include "sandbox/frame/Registry.h"

#include <stdexcept>

namespace Sandbox {

Registry& Registry::Instance()
{
    static Registry registry;
    return registry;
}

bool Registry::Add(const std::string& path, Handler handler)
{
    if (!handlers.emplace(path, std::move(handler)).second)
        throw std::logic_error("The sandbox has two handlers for " + path);
    return true;
}

bool Registry::AddSetUp(const std::string& name, SetUp setUp)
{
    if (!setUps.emplace(name, setUp).second)
        throw std::logic_error("The sandbox has two new-player set-ups named " + name);
    return true;
}

bool Registry::AddChore(const std::string& name, Chore chore)
{
    if (!chores.emplace(name, chore).second)
        throw std::logic_error("The sandbox has two chores named " + name);
    return true;
}

bool Registry::AddGuard(const std::string& name, Guard guard)
{
    if (!guards.emplace(name, guard).second)
        throw std::logic_error("The sandbox has two guards named " + name);
    return true;
}

bool Registry::TakeMalformedText(const std::string& path)
{
    takingMalformedText.insert(path);
    return true;
}

const AnswerSecrets* Registry::AnswerSecretsOf(const std::string& path) const
{
    const auto found = answerSecrets.find(path);
    return found == answerSecrets.end() ? nullptr : &found->second;
}

const RequestSecrets* Registry::RequestSecretsOf(const std::string& path) const
{
    const auto found = requestSecrets.find(path);
    return found == requestSecrets.end() ? nullptr : &found->second;
}

const Handler* Registry::Find(const std::string& path) const
{
    const auto found = handlers.find(path);
    return found == handlers.end() ? nullptr : &found->second;
}

} // namespace Sandbox
