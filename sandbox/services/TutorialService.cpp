#include "enum/tutorial_enum.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "tutorial/tutorial.client.h"

namespace Sandbox {

SANDBOX_CALL(::tutorial::Tutorial::GetTutorialInfo)
{
    reply.set_step(static_cast<::tutorial_enum::TutorialStep>(call.State<stored::Profile>().tutorial_step()));
}

SANDBOX_CALL(::tutorial::Tutorial::UpdateTutorialInfo)
{
    auto& profile = call.State<stored::Profile>();
    // The tutorial only goes forward.
    Require(::tutorial_enum::TutorialStep_IsValid(request.step()));
    profile.set_tutorial_step(std::max(profile.tutorial_step(), static_cast<int>(request.step())));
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

} // namespace Sandbox
