#pragma once

#include "sandbox/frame/CallLog.h"
#include "sandbox/frame/Clock.h"
#include "sandbox/frame/Database.h"
#include "sandbox/frame/FaultPlan.h"
#include "sandbox/frame/Options.h"
#include "sandbox/frame/Outbox.h"
#include "sandbox/frame/SampleWorld.h"

#include <atomic>
#include <map>
#include <mutex>

namespace Sandbox {

/// Everything that the two endpoints of one sandbox share.
struct Backend {
    explicit Backend(Options startOptions)
        : options(std::move(startOptions)), database(options.database), world(options.worldFolder)
    {}

    /// The web endpoint's address, with its final slash.
    std::string WebUrl() const { return "http://127.0.0.1:" + std::to_string(options.webPort) + "/"; }

    void Trace(const std::string& path, const std::string& outcome) const
    {
        if (options.trace)
            options.trace(path + " " + outcome);
    }

    /// Holds the real ports once the endpoints listen.
    Options options;
    Clock clock;
    FaultPlan faults;
    CallLog log;
    std::atomic<bool> underMaintenance = false;

    /// Guards the rest. Each `Context` holds it, so handlers run one at a time.
    std::mutex mutex;
    Database database;
    SampleWorld world;
    /// The open streams that listen to each topic.
    std::multimap<std::string, std::weak_ptr<Outbox>> listeners;
};

} // namespace Sandbox
