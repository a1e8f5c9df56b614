#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class IGetQRHandlers;

/// The tags that the server proposes for a shared card, fetched anew for every share.
class QRShareTagLoader final : public Object {
public:
    explicit QRShareTagLoader(Ref<IGetQRHandlers> handlers);

    Task<> LoadAsync();
    /// In the server's order; none until a load has succeeded.
    const std::optional<std::vector<std::string>>& GetHashTags() const { return hashTags; }

private:
    Ref<IGetQRHandlers> handlers;
    std::optional<std::vector<std::string>> hashTags;
};

} // namespace Verant::Pomlet
