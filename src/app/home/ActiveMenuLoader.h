#pragma once

#include "app/Prelude.h"

#include <optional>
#include <vector>

namespace activemenu {
class ActiveMenuList;
}

namespace Verant::Pomlet {

class INetworkHandler;

/// Fetches the server's time-limited menu buttons (a label, a thumbnail and a link each) and keeps the last list.
class ActiveMenuLoader final : public Object {
public:
    explicit ActiveMenuLoader(INetworkHandler& network);
    ~ActiveMenuLoader() override;

    /// Nothing is held, or an empty list.
    bool IsDirty() const;
    /// A failed call keeps the list held before; the pipeline has told the player why.
    Task<> LoadAsync();
    /// Absent until the first load that succeeded.
    const std::optional<std::vector<::activemenu::ActiveMenuList>>& MenuList() const { return menuList; }
    void SetMenuList(std::vector<::activemenu::ActiveMenuList> list);
    void Clear();

private:
    Weak<INetworkHandler> network;
    std::optional<std::vector<::activemenu::ActiveMenuList>> menuList;
};

} // namespace Verant::Pomlet
