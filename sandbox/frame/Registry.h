#pragma once

#include "engine/net/RpcMethod.h"
#include "sandbox/frame/Messages.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>

namespace Sandbox {

class Call;
class Context;
class Player;

/// The code that answers one method.
struct Handler {
    Engine::RpcKind kind;
    const Message& (*requestPrototype)();
    const Message& (*replyPrototype)();
    std::function<void(Call&, const Message& request, Message& reply)> run;
};

/// What keeps the secrets that a method's answers carry (a token, a uid) out of the copy that is stored for a repeat
/// of its call (`RequestKeys`): `withhold` clears them, and `restore` puts them back from where the sandbox keeps them,
/// or is empty where nothing stored can give them again, and then only the sandbox's memory holds the answer.
struct AnswerSecrets {
    std::function<void(Message& reply)> withhold;
    std::function<void(Call&, Message& reply)> restore;
};

/// Takes the secrets that a method's requests carry (a password) out of a copy of one and gives them, so that the copy
/// that tells a repeat of its call from another request under its key (`RequestKeys`) keeps none of them, and they
/// are kept only under the slow salted hash that the accounts' own passwords have.
using RequestSecrets = std::function<std::string(Message& request)>;

/// The handlers, new-player set-ups and chores that the service files registered while the program loaded.
class Registry {
public:
    using SetUp = void (*)(Context&, Player);
    using Chore = void (*)(Call&);
    /// Runs before every handler of a signed-in caller, and refuses by throwing: a rule that every call keeps.
    using Guard = void (*)(Call&, const std::string& path, const Message& request);

    static Registry& Instance();

    /// Both return true, so that a constant can be initialised with them. A name may be taken only once.
    template<Engine::RpcKind Kind, typename Request, typename Reply>
    bool Add(const Engine::TypedMethod<Kind, Request, Reply>& method, void (*handle)(Call&, const Request&, Reply&))
    {
        const auto run = [handle](Call& call, const Message& request, Message& reply) {
            handle(call, static_cast<const Request&>(request), static_cast<Reply&>(reply));
        };
        return Add(method.path, {Kind, &Prototype<Request>, &Prototype<Reply>, run});
    }
    bool AddSetUp(const std::string& name, SetUp setUp);
    bool AddChore(const std::string& name, Chore chore);
    bool AddGuard(const std::string& name, Guard guard);
    /// Has the method's requests whose texts are not UTF-8 handed to its handler with those texts emptied, for it to
    /// refuse in a way of its own (`Call::HeldMalformedText`); every other call refuses them as bad requests.
    bool TakeMalformedText(const std::string& path);
    bool TakesMalformedText(const std::string& path) const { return takingMalformedText.contains(path); }

    /// Returns true, as `Add` does.
    template<Engine::RpcKind Kind, typename Request, typename Reply>
    bool AddAnswerSecrets(const Engine::TypedMethod<Kind, Request, Reply>& method,
                          std::type_identity_t<void (*)(Reply&)> withhold,
                          std::type_identity_t<void (*)(Call&, Reply&)> restore = nullptr)
    {
        AnswerSecrets secrets{[withhold](Message& reply) { withhold(static_cast<Reply&>(reply)); }, {}};
        if (restore)
            secrets.restore = [restore](Call& call, Message& reply) { restore(call, static_cast<Reply&>(reply)); };
        answerSecrets[method.path] = std::move(secrets);
        return true;
    }
    /// Those of the method's answers, or null when they carry none.
    const AnswerSecrets* AnswerSecretsOf(const std::string& path) const;

    /// Returns true, as `Add` does. `take` clears the request's secret fields and gives what they held, or nothing.
    template<Engine::RpcKind Kind, typename Request, typename Reply>
    bool AddRequestSecrets(const Engine::TypedMethod<Kind, Request, Reply>& method,
                           std::type_identity_t<std::string (*)(Request&)> take)
    {
        requestSecrets[method.path] = [take](Message& request) { return take(static_cast<Request&>(request)); };
        return true;
    }
    /// Those of the method's requests, or null when they carry none.
    const RequestSecrets* RequestSecretsOf(const std::string& path) const;

    const Handler* Find(const std::string& path) const;

    /// In the order of their names, which is the order they run in.
    const std::map<std::string, SetUp>& SetUps() const { return setUps; }
    /// In the order of their names, which is the order they run in.
    const std::map<std::string, Chore>& Chores() const { return chores; }
    /// In the order of their names, which is the order they run in.
    const std::map<std::string, Guard>& Guards() const { return guards; }
    /// Every method that has a handler, by its path.
    const std::map<std::string, Handler>& Handlers() const { return handlers; }

private:
    template<typename T>
    static const Message& Prototype()
    {
        return T::default_instance();
    }

    bool Add(const std::string& path, Handler handler);

    std::map<std::string, Handler> handlers;
    std::map<std::string, SetUp> setUps;
    std::map<std::string, Chore> chores;
    std::map<std::string, Guard> guards;
    std::set<std::string> takingMalformedText;
    std::map<std::string, AnswerSecrets> answerSecrets;
    std::map<std::string, RequestSecrets> requestSecrets;
};

} // namespace Sandbox
