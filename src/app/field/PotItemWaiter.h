#pragma once

#include "app/Prelude.h"

#include <string>

namespace Engine {
class AssetSource;
class Template;
} // namespace Engine
namespace Trellis {
template<typename T>
class AssetWaiter;
}

namespace Verant::Pomlet {

/// Finds the template of an island item by its id.
class PotItemWaiter : public Object {
public:
    /// Nothing when the item has no template or it cannot be read.
    virtual Task<Ref<Engine::Template>> LoadAsync(std::string itemId) = 0;

    /// Whether the id is four parts of letters and digits, as every item's is. Ids come from the server and name
    /// files, so nothing else is looked up.
    static bool IsItemId(std::string_view itemId);
};

/// Island items from the downloaded bundles, through one of the asset handler's waiters.
class BundlePotItemWaiter final : public PotItemWaiter {
public:
    explicit BundlePotItemWaiter(Ref<Trellis::AssetWaiter<Engine::Template>> waiter) : waiter(std::move(waiter)) {}

    Task<Ref<Engine::Template>> LoadAsync(std::string itemId) override;

private:
    Ref<Trellis::AssetWaiter<Engine::Template>> waiter;
};

/// Island items from a source of assets that holds each item's template and art side by side.
class SourcePotItemWaiter final : public PotItemWaiter {
public:
    explicit SourcePotItemWaiter(Ref<Engine::AssetSource> source) : source(std::move(source)) {}

    Task<Ref<Engine::Template>> LoadAsync(std::string itemId) override;

private:
    Ref<Engine::AssetSource> source;
};

} // namespace Verant::Pomlet
