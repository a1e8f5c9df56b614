/*
 * Reads the server entries from JSON and answers for their defaults and time limits.
 */
#include "app/core/ExternalServerDefine.h"

#include "engine/core/Error.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Verant::Pomlet {

// A key missing from an entry keeps the field's default, such as 60 for `answerSeconds`. A new
// field must be added here, or it is never read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ExternalServerDefine::Server, name, api, secure, asset,
                                                maintenanceAndroidUrl, maintenanceIosUrl, nginxDomains, chatServer,
                                                chatSecure, answerSeconds)

ExternalServerDefine ExternalServerDefine::FromJson(const nlohmann::json& list)
{
    return ExternalServerDefine(list.get<std::vector<Server>>());
}

std::chrono::milliseconds ExternalServerDefine::Server::AnswerWithin() const
{
    // Written as a negation so that NaN counts as no limit too. 2.5 gives 2500 ms.
    if (!(answerSeconds > 0))
        return std::chrono::milliseconds::zero();
    return std::chrono::milliseconds(std::llround(answerSeconds * 1000));
}

const ExternalServerDefine::Server& ExternalServerDefine::Default() const
{
    if (servers.empty())
        throw Engine::Error("The configuration lists no server.");
    return servers.front();
}

} // namespace Verant::Pomlet
