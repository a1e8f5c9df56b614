/*
 * Holds one list for the whole program; `GetTags` gives a reference to it, so a later `Set`
 * changes what it shows.
 */
#include "app/core/ExternalShareTag.h"

#include "engine/core/Global.h"

namespace Verant::Pomlet {

namespace {

struct ShareTags {
    std::vector<std::string> tags;
};

} // namespace

void ExternalShareTag::Set(std::vector<std::string> tags)
{
    Engine::Global<ShareTags>().tags = std::move(tags);
}

const std::vector<std::string>& ExternalShareTag::GetTags()
{
    return Engine::Global<ShareTags>().tags;
}

} // namespace Verant::Pomlet
