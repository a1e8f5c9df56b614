#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>

namespace Engine {
class AssetSource;
class Template;
} // namespace Engine

namespace Verant::Pomlet {

/// Finds the template of an island item by its id.
class PotItemWaiter : public Object {
public:
    /// Nothing when the item has no template or it cannot be read.
    virtual Task<Ref<Engine::Template>> LoadAsync(std::string itemId) = 0;

    /// "pot/items/3001-1/3001-1-001-P" for "3001-1-001-P"; nothing for an id that is not four plain parts.
    static std::optional<std::string> ResourcePath(std::string_view itemId);
};

/// Island items from a source of assets, such as the downloaded bundles.
class SourcePotItemWaiter final : public PotItemWaiter {
public:
    explicit SourcePotItemWaiter(Ref<Engine::AssetSource> source) : source(std::move(source)) {}

    Task<Ref<Engine::Template>> LoadAsync(std::string itemId) override;

private:
    Ref<Engine::AssetSource> source;
};

} // namespace Verant::Pomlet
