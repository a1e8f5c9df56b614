#include "app/network/RequestKey.h"

#include "engine/core/Crypto.h"

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

namespace {

constexpr std::size_t KeyBytes = 16;

/// The words with which the protocol begins the names of calls that only read.
constexpr std::array<std::string_view, 2> ReadingVerbs = {"Get", "List"};

/// The words that may stand before the verb.
constexpr std::array<std::string_view, 2> SessionWords = {"NoAuth", "Auth"};

/// Calls named like reads that give or change something all the same.
constexpr std::array<std::string_view, 2> ActingReads = {
    "/social.Invite/GetInviteReward",
    // Each cleared task is told once.
    "/quest.BeginnerQuest/GetClearedBeginnerQuestList",
};

bool BeginsWithWord(std::string_view name, std::string_view word)
{
    // "Listen" or "Getaway" would not be reads: the verb ends where the next word begins, at a capital or the end.
    if (!name.starts_with(word))
        return false;
    return name.size() == word.size() || (name[word.size()] >= 'A' && name[word.size()] <= 'Z');
}

} // namespace

std::string NewRequestKey()
{
    return Crypto::ToHex(Crypto::RandomBytes(KeyBytes));
}

bool ChangesState(std::string_view methodPath)
{
    if (std::ranges::find(ActingReads, methodPath) != ActingReads.end())
        return true;
    std::string_view method = methodPath.substr(methodPath.rfind('/') + 1);
    // Whether the call needs a session is told before its verb: "NoAuthGetServerTime" reads.
    for (const std::string_view session : SessionWords) {
        if (BeginsWithWord(method, session)) {
            method.remove_prefix(session.size());
            break;
        }
    }
    return std::ranges::none_of(ReadingVerbs, [method](std::string_view verb) { return BeginsWithWord(method, verb); });
}

Ref<RpcCall> RequestKeyStamp::Start(CallSetup setup)
{
    if (setup.method.kind == RpcKind::Unary && !key.empty() && ChangesState(setup.method.path))
        setup.headers.emplace_back(RequestKeyHeader, key);
    return next.Start(std::move(setup));
}

} // namespace Verant::Pomlet
