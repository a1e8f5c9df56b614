/*
 * Loads an item's template by its id, either from a stream of bundle results or straight from an
 * asset source. Both loaders check the id with IsItemId before they look anything up. A refused id
 * or a reported failure is logged and gives a null template, so callers need to test the result.
 */
#include "app/field/PotItemWaiter.h"

#include "engine/assets/AssetSource.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "framework/assets/AssetWaiter.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr int ItemIdParts = 4;

bool IsPlainPart(std::string_view part)
{
    return !part.empty() && std::ranges::all_of(part, [](char letter) {
        // Spelled-out ranges admit ASCII letters and digits only, whatever the locale; dots and
        // slashes are refused.
        return (letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    });
}

} // namespace

// Cuts the id at each dash and checks every piece. "a1-b-2-c" passes, "a-b-c" has three parts and
// fails, and "a--b-c" fails on its empty second part. A dash at the end also fails, since it
// leaves an empty last part.
bool PotItemWaiter::IsItemId(std::string_view itemId)
{
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = itemId.find('-', start);
        const auto part = itemId.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        if (!IsPlainPart(part))
            return false;
        ++parts;
        if (dash == std::string_view::npos)
            return parts == ItemIdParts;
        start = dash + 1;
    }
}

Task<Ref<Engine::Template>> BundlePotItemWaiter::LoadAsync(std::string itemId)
{
    if (!IsItemId(itemId)) {
        Log::Warning("The island item \"{0}\" has no usable id.", itemId);
        co_return nullptr;
    }
    // The stream may give several values before it ends; the last one counts.
    const TaskCompletionSource<Ref<Engine::Template>> done;
    // Shared by the value and completion callbacks. It starts out null, so a stream that ends
    // without a value completes the task with null.
    const auto last = std::make_shared<Ref<Engine::Template>>();
    waiter->LoadAsync(itemId).Listen({this, [last](const Ref<Engine::Template>& loaded) { *last = loaded; }},
                                     {this,
                                      [done, itemId](const std::exception_ptr&) {
                                          Log::Warning("The island item {0} could not be loaded.", itemId);
                                          done.SetResult(nullptr);
                                      }},
                                     {this, [done, last] { done.SetResult(*last); }});
    co_return co_await done.GetTask();
}

Task<Ref<Engine::Template>> SourcePotItemWaiter::LoadAsync(std::string itemId)
{
    co_await Yield();
    if (!IsItemId(itemId)) {
        Log::Warning("The island item \"{0}\" has no usable id.", itemId);
        co_return nullptr;
    }
    // Turns a std::exception from the read into a null result; anything else thrown leaves through
    // the task.
    try {
        co_return source->TryLoad<Engine::Template>(itemId);
    } catch (const std::exception& error) {
        Log::Error("The island item {0} cannot be read: {1}", itemId, error.what());
        co_return nullptr;
    }
}

} // namespace Verant::Pomlet
