#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

template<typename Signature>
class FunctionRef;

/// A parameter type for a function that is called before the callee returns and is never stored.
template<typename Result, typename... Arguments>
class FunctionRef<Result(Arguments...)> {
public:
    template<typename Function>
        requires std::is_invocable_r_v<Result, const Function&, Arguments...>
    FunctionRef(const Function& target)
        : function(std::addressof(target)), invoke([](const void* erased, Arguments... arguments) {
              return static_cast<Result>(
                  (*static_cast<const Function*>(erased))(std::forward<Arguments>(arguments)...));
          })
    {}

    Result operator()(Arguments... arguments) const { return invoke(function, std::forward<Arguments>(arguments)...); }

private:
    const void* function;
    Result (*invoke)(const void*, Arguments...);
};

} // namespace Engine
