#pragma once

// All that a service file needs, beside the client header of its service. See docs/sandbox.md.

#include "sandbox/frame/Call.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/frame/Registry.h"

#include <algorithm>
#include <functional>

/// Opens the handler of a method. Its body sees `call`, `request` and `reply`, and runs once for each request.
/// Where the method streams its replies, `reply` is unused and the body calls `call.Send`.
#define SANDBOX_CALL(method) SANDBOX_NUMBERED_CALL(method, __COUNTER__)
#define SANDBOX_NUMBERED_CALL(method, number) SANDBOX_DEFINE_CALL(method, number)
#define SANDBOX_DEFINE_CALL(method, number)                                                                            \
    static void Handle##number(::Sandbox::Call&, const decltype(method)::Request&, decltype(method)::Reply&);          \
    [[maybe_unused]] static const bool registered##number =                                                            \
        ::Sandbox::Registry::Instance().Add(method, &Handle##number);                                                  \
    static void Handle##number([[maybe_unused]] ::Sandbox::Call& call,                                                 \
                               [[maybe_unused]] const decltype(method)::Request& request,                              \
                               [[maybe_unused]] decltype(method)::Reply& reply)

/// Opens a step that runs once for each account, neighbours included. Its body sees `context` and `player`.
#define SANDBOX_NEW_PLAYER(name)                                                                                       \
    static void SetUp##name(::Sandbox::Context&, ::Sandbox::Player);                                                   \
    [[maybe_unused]] static const bool registered##name =                                                              \
        ::Sandbox::Registry::Instance().AddSetUp(#name, &SetUp##name);                                                 \
    static void SetUp##name([[maybe_unused]] ::Sandbox::Context& context, [[maybe_unused]] ::Sandbox::Player player)

/// Opens a rule that the server keeps as its clock goes on, whether or not anybody calls, such as a kept place that
/// lapses. It runs now and then as a call of its own, with no caller; its body sees `call`, and what it does must be
/// cheap when nothing has fallen due.
#define SANDBOX_CHORE(name)                                                                                            \
    static void Chore##name(::Sandbox::Call&);                                                                         \
    [[maybe_unused]] static const bool registeredChore##name =                                                         \
        ::Sandbox::Registry::Instance().AddChore(#name, &Chore##name);                                                 \
    static void Chore##name([[maybe_unused]] ::Sandbox::Call& call)

/// Opens a rule that every call of a signed-in player keeps, checked before its handler runs; it refuses by throwing.
/// Its body sees `call`, the method's `path` and its `request`.
#define SANDBOX_GUARD(name)                                                                                            \
    static void Guard##name(::Sandbox::Call&, const std::string&, const ::Sandbox::Message&);                          \
    [[maybe_unused]] static const bool registeredGuard##name =                                                         \
        ::Sandbox::Registry::Instance().AddGuard(#name, &Guard##name);                                                 \
    static void Guard##name([[maybe_unused]] ::Sandbox::Call& call, [[maybe_unused]] const std::string& path,          \
                            [[maybe_unused]] const ::Sandbox::Message& request)

namespace Sandbox {

/// The first row of a repeated field whose `field` has the value, or null: `FindRow(rows, &Item::item_id, id)`.
template<typename Rows, typename Field, typename Value>
auto* FindRow(Rows& rows, Field field, const Value& value)
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return std::invoke(field, row) == value; });
    return found == rows.end() ? nullptr : &*found;
}

/// The same, but refuses the call as a bad request when there is no such row.
template<typename Rows, typename Field, typename Value>
auto& RequireRow(Rows& rows, Field field, const Value& value)
{
    auto* row = FindRow(rows, field, value);
    Require(row != nullptr);
    return *row;
}

} // namespace Sandbox
