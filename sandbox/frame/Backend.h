#pragma once

#include "sandbox/frame/BellRingers.h"
#include "sandbox/frame/CallLog.h"
#include "sandbox/frame/Clock.h"
#include "sandbox/frame/Database.h"
#include "sandbox/frame/FaultPlan.h"
#include "sandbox/frame/HandledRequests.h"
#include "sandbox/frame/Options.h"
#include "sandbox/frame/Outbox.h"
#include "sandbox/frame/RequestKeys.h"
#include "sandbox/frame/SampleWorld.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace Sandbox {

/// One open stream that hears a topic.
struct Listener {
    std::weak_ptr<Outbox> outbox;
    /// The listening player, 0 for a call without a session.
    std::uint64_t mid = 0;
    /// What the listener's texts are written in.
    std::string language;
};

/// Everything that the two endpoints of one sandbox share.
struct Backend {
    explicit Backend(Options startOptions)
        : Backend(startOptions, Database(startOptions.database), SampleWorld(startOptions.worldFolder))
    {}
    /// As a server started again: on a store opened before, with the sample world as tests left it.
    Backend(Options startOptions, Database store, SampleWorld sampleWorld)
        : options(std::move(startOptions)),
          clock(options.clockRuns),
          database(std::move(store)),
          world(std::move(sampleWorld))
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
    OpenStreams streams;
    CallLog log;
    HandledRequests handled;
    RequestKeys requestKeys;
    std::atomic<bool> underMaintenance = false;
    /// Ring what each transaction told, once its lock is let go.
    BellRingers ringers;

    /// Guards the rest. Each `Context` holds it, so handlers run one at a time.
    std::mutex mutex;
    Database database;
    SampleWorld world;
    /// The open streams that listen to each topic, in the order they began to.
    std::multimap<std::string, Listener> listeners;
    /// What lives in memory only, for as long as this server runs: rooms, seats. By type and key.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> memory;
};

} // namespace Sandbox
