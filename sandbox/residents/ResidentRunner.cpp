/*
 * Turns each neighbour's scripted habits into due times on the sandbox's clock and performs those
 * that have come due. Planning fills two lists that share an index, the residents and their
 * habits' due times; a step then repeatedly picks the earliest due habit, sets its next time and
 * runs its act. Steps can come from the runner's thread or from a caller, so one mutex covers
 * stepping, restarting and hanging up.
 */
#include "sandbox/residents/ResidentRunner.h"

#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Context.h"
#include "sandbox/residents/Acts.h"

#include <chrono>
#include <limits>
#include <utility>

namespace Sandbox {

namespace {

/// How often the thread looks for what has fallen due.
constexpr std::chrono::milliseconds LookInterval(250);
constexpr const char* NeighboursFolder = "neighbours/";

} // namespace

ResidentRunner::ResidentRunner(Backend& sharedBackend)
    : backend(sharedBackend), origin(backend.clock.Now()), thread(LookInterval, [this] { StepAndTell(); })
{
    Plan();
}

void ResidentRunner::Plan()
{
    // Both lists are emptied and refilled together, since `due[i]` must belong to `residents[i]`.
    // Clearing also drops what the old residents held, such as their memory and tokens.
    residents.clear();
    due.clear();
    Context context(backend);
    for (const std::string& name : backend.world.Subfolders("neighbours")) {
        const auto& script = context.World<stored::Resident>(NeighboursFolder + name);
        for (const stored::Habit& habit : script.habits()) {
            if (!ResidentActs::Find(habit.act()))
                throw std::runtime_error("The resident " + name + " has a habit of an unknown act: \"" + habit.act() +
                                         "\".");
            if (habit.every_seconds() <= 0)
                throw std::runtime_error("The resident " + name + "'s habit \"" + habit.act() +
                                         "\" needs a time between two, every_seconds.");
        }
        const auto player =
            context.FindPlayer([&](const stored::Account& account) { return account.neighbour() == name; });
        // Skipped only after the checks above, so a faulty habit throws even when no player stands
        // for the neighbour.
        if (script.habits().empty() || !player)
            continue;
        const stored::Account& account = player->Account();
        const Resident::Device device{name, account.uid(), account.mycode(), account.lang(), account.time_zone()};
        Resident& resident = residents.emplace_back(backend, device, script);
        auto& times = due.emplace_back();
        for (const stored::Habit& habit : resident.Script().habits())
            times.push_back(origin + Gap(resident, habit));
    }
}

ResidentRunner::~ResidentRunner()
{
    Stop();
}

void ResidentRunner::Stop()
{
    // Comes before the lock: a step on the thread needs that same mutex, so waiting for the thread
    // while holding it could deadlock.
    thread.Stop();
    // Gone home, they leave the rooms they sat in.
    const std::scoped_lock lock(stepping);
    for (Resident& resident : residents)
        resident.HangUpAll();
}

int ResidentRunner::Step()
{
    const std::scoped_lock lock(stepping);
    if (!std::exchange(hasActed, true))
        Plan();
    // Read once, so that habits falling due while others act wait for the next step.
    const std::int64_t now = backend.clock.Now();
    int performed = 0;
    for (;;) {
        // The earliest due habit; ties go to the neighbour first in name order, then to the habit written first.
        std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
        std::size_t who = 0;
        int which = -1;
        for (std::size_t resident = 0; resident < due.size(); ++resident)
            for (std::size_t habit = 0; habit < due[resident].size(); ++habit)
                if (due[resident][habit] <= now && due[resident][habit] < earliest) {
                    earliest = due[resident][habit];
                    who = resident;
                    which = static_cast<int>(habit);
                }
        if (which < 0)
            return performed;

        Resident& resident = residents[who];
        const stored::Habit& habit = resident.Script().habits(which);
        std::int64_t& next = due[who][which];
        // Set before the act runs, so a failed act still waits its turn. Due at 100000 with a gap
        // of 40000, it becomes 140000; if now is already 500000, a new gap is counted from there
        // instead.
        next += Gap(resident, habit);
        if (next <= now)
            next = now + Gap(resident, habit);
        Perform(resident, habit);
        ++performed;
    }
}

void ResidentRunner::Restart()
{
    const std::scoped_lock lock(stepping);
    // Only marks the plan as stale; the next step rebuilds it from this origin.
    origin = backend.clock.Now();
    hasActed = false;
}

std::int64_t ResidentRunner::Gap(Resident& resident, const stored::Habit& habit)
{
    const double mean = static_cast<double>(habit.every_seconds()) * 1000;
    // A habit of 60 seconds gets 30000 to 90000 milliseconds. The floor of 1 keeps a time counted
    // from now beyond now, which lets the loop in `Step` end.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(mean * resident.Random().Range(0.5F, 1.5F)));
}

void ResidentRunner::Perform(Resident& resident, const stored::Habit& habit)
{
    const std::string what = "resident " + resident.Name() + " " + habit.act();
    try {
        // `Plan` has already rejected acts that `Find` does not know.
        ResidentActs::Find(habit.act())(resident, habit);
        backend.Trace(what, "done");
    } catch (const std::exception& error) {
        // A refusal is a part of life: the resident tries again when the habit next falls due.
        backend.Trace(what, error.what());
    }
}

void ResidentRunner::StepAndTell()
{
    try {
        Step();
    } catch (const std::exception& error) {
        backend.Trace("residents", error.what()); // A habit changed since the start; nothing acts.
    }
}

} // namespace Sandbox
