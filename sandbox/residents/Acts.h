#pragma once

// What a file of resident acts includes, beside the client headers of the services that its acts call.

#include "sandbox/residents/Resident.h"

#include <map>
#include <string>

/// Opens an act that a resident's habit names in the sample world, such as "visit-island". Its body sees `resident`,
/// who acts, and `habit`, the habit's data, and does what it does through `resident.Send`, as a client would.
#define SANDBOX_RESIDENT_ACT(name) SANDBOX_NUMBERED_RESIDENT_ACT(name, __COUNTER__)
#define SANDBOX_NUMBERED_RESIDENT_ACT(name, number) SANDBOX_DEFINE_RESIDENT_ACT(name, number)
#define SANDBOX_DEFINE_RESIDENT_ACT(name, number)                                                                      \
    static void Act##number(::Sandbox::Resident&, const ::stored::Habit&);                                             \
    [[maybe_unused]] static const bool registeredAct##number = ::Sandbox::ResidentActs::Add(name, &Act##number);       \
    static void Act##number([[maybe_unused]] ::Sandbox::Resident& resident,                                            \
                            [[maybe_unused]] const ::stored::Habit& habit)

namespace Sandbox {

/// The acts that the files of sandbox/residents registered while the program loaded, by name.
class ResidentActs {
public:
    using Act = void (*)(Resident&, const stored::Habit&);

    /// Returns true, so that a constant can be initialised with it. A name may be taken only once.
    static bool Add(const std::string& name, Act act);

    /// The act of that name, or null.
    static Act Find(const std::string& name);

private:
    static std::map<std::string, Act>& All();
};

} // namespace Sandbox
