/*
 * Runs the life of counted objects in two steps, marking and teardown, and can count the live ones
 * by type. Destroy marks an object and queues it for the sweep at the end of the frame, while
 * DestroyImmediately does both steps at once. Lifetime tokens are cancelled at marking and owned
 * subscriptions end at teardown; the destructor covers both for objects that were never destroyed.
 */
#include "engine/core/Object.h"

#include "engine/async/Cancellation.h"
#include "engine/core/Error.h"
#include "engine/core/ObjectCensus.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <mutex>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace Engine {

namespace {

std::atomic<int> liveCount = 0;
int lastInstanceId = 0;
std::int64_t tearDownCount = 0;

/// The objects that the census counts. Textures and decoders may be made on workers, so it takes a lock.
struct Census {
    std::mutex lock;
    std::unordered_set<const Object*> objects;
};
std::atomic<bool> censusRuns = false;

Census& TheCensus()
{
    static auto& census = *new Census;
    return census;
}

std::vector<Ref<Object>>& MarkedObjects()
{
    static auto& objects = *new std::vector<Ref<Object>>;
    return objects;
}

} // namespace

// Made on first use, so an object without a token or subscription carries only an empty pointer.
struct Object::Ties {
    CancellationSource lifetime;
    Subscription owned = Subscription::Create();
};

Object::Object()
{
    ++liveCount;
    if (censusRuns) {
        Census& census = TheCensus();
        const std::scoped_lock locked(census.lock);
        census.objects.insert(this);
    }
}

Object::~Object()
{
    DetachWeakHandles();
    if (ties) {
        ties->lifetime.Cancel();
        ties->owned.Dispose();
    }
    --liveCount;
    if (censusRuns) {
        Census& census = TheCensus();
        const std::scoped_lock locked(census.lock);
        census.objects.erase(this);
    }
}

void Object::Destroy()
{
    if (stage != Stage::Alive)
        return;
    MarkedObjects().emplace_back(this);
    Mark();
}

void Object::DestroyImmediately()
{
    if (stage == Stage::TornDown)
        return;
    const Ref<Object> self(this);
    if (stage == Stage::Alive)
        Mark();
    // Mark runs code that may call DestroyImmediately on this object again. That inner call finds
    // the stage Marked and tears down; the outer one then finds TornDown here and stops, so
    // Dismantle runs once.
    if (std::exchange(stage, Stage::TornDown) == Stage::TornDown)
        return;
    Guarded([this] { Dismantle(); });
    if (ties)
        ties->owned.Dispose();
}

void Object::Mark()
{
    // Set before the hook, so that objects which destroy each other from OnMarkedDestroyed do not
    // recurse forever.
    stage = Stage::Marked;
    OnMarkedDestroyed();
    if (ties)
        ties->lifetime.Cancel();
}

void Object::TearDownDestroyed()
{
    if (!MarkedObjects().empty())
        ++tearDownCount;
    while (!MarkedObjects().empty()) {
        // The list is swapped for an empty one first, since a teardown may destroy more objects
        // and so append to it during the walk; the outer loop then takes those.
        for (const auto& object : std::exchange(MarkedObjects(), {}))
            object->DestroyImmediately();
    }
}

CancellationToken Object::Lifetime() const
{
    CancellationSource& lifetime = GetTies().lifetime;
    // The ties may have been made just now, after Mark found none to cancel, so a late caller
    // still gets a cancelled token.
    if (IsDestroyed())
        lifetime.Cancel();
    return lifetime.Token();
}

void Object::Own(Subscription subscription) const
{
    if (stage == Stage::TornDown)
        subscription.Dispose();
    else
        GetTies().owned.Add(std::move(subscription));
}

int Object::InstanceId() const
{
    if (instanceId == 0)
        instanceId = ++lastInstanceId;
    return instanceId;
}

int Object::LiveCount()
{
    return liveCount;
}

void Object::Free() const
{
    // Destructors may call code that briefly refers to the object; that must not free it a second time.
    references = std::numeric_limits<int>::max() / 2;
    // Done before the delete, so that weak handles are cut off before the destructors of derived
    // classes run.
    DetachWeakHandles();
    delete this;
}

void Object::DetachWeakHandles() const
{
    if (!anchor)
        return;
    anchor->object = nullptr;
    std::exchange(anchor, nullptr)->Release();
}

Object::Ties& Object::GetTies() const
{
    if (!ties)
        ties = std::make_unique<Ties>();
    return *ties;
}

Detail::Anchor* Object::RetainAnchor() const
{
    // A new anchor starts with one reference, the object's own; the increment below is the
    // caller's, so the first weak handle brings it to 2.
    if (!anchor)
        anchor = new Detail::Anchor(const_cast<Object*>(this));
    ++anchor->references;
    return anchor;
}

void Detail::ThrowEmptyHandle(std::string_view function)
{
    const std::string_view marker = "[T = ";
    // For "Get() [T = Door]" the name starts at 11, and 16 - 11 - 1 = 4 characters leave out the
    // closing bracket.
    const auto start = function.find(marker) + marker.size();
    throw EmptyHandleError("An empty handle to {0} was used.", function.substr(start, function.size() - start - 1));
}

namespace ObjectCensus {

void Start()
{
    censusRuns = true;
}

void Stop()
{
    censusRuns = false;
    Census& census = TheCensus();
    const std::scoped_lock locked(census.lock);
    // With the flag down, dying objects no longer take themselves out, so the set must not keep
    // their pointers.
    census.objects.clear();
}

std::map<std::string, int> Take()
{
    std::map<std::string, int> counts;
    Census& census = TheCensus();
    const std::scoped_lock locked(census.lock);
    for (const Object* object : census.objects) {
        const char* name = typeid(*object).name();
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                                   &std::free);
        ++counts[status == 0 ? readable.get() : name];
    }
    return counts;
}

std::string Growth(const std::map<std::string, int>& earlier, const std::map<std::string, int>& later)
{
    std::string lines;
    for (const auto& [type, count] : later) {
        const auto found = earlier.find(type);
        // A type missing earlier counts as 0: going from 2 to 5 gives "+3", and types that shrank
        // are left out.
        if (const int more = count - (found == earlier.end() ? 0 : found->second); more > 0)
            lines += type + " +" + std::to_string(more) + "\n";
    }
    return lines;
}

void ForEachCounted(FunctionRef<void(const Object&)> visit)
{
    // Copied so that `visit` runs without the lock, which is not recursive: making or freeing an
    // object inside would block. The copy holds no references, so `visit` must not free an object
    // still to come.
    std::vector<const Object*> objects;
    {
        Census& census = TheCensus();
        const std::scoped_lock locked(census.lock);
        objects.assign(census.objects.begin(), census.objects.end());
    }
    for (const Object* object : objects)
        visit(*object);
}

std::int64_t TearDownCount()
{
    return tearDownCount;
}

} // namespace ObjectCensus

} // namespace Engine
