#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
}

namespace Verant::Pomlet {

/// A tint over the whole island that grows as the creatures' droppings pile up.
class SmellColorLayer final : public AbstractSubLayer {
public:
    static constexpr float FadeSeconds = 5;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }
    /// Fades the tint to a strength, slowly.
    void Fade(float alpha, Callback<> onFinish = {});

protected:
    Task<> OnOpen() override;

private:
    Ref<Engine::CanvasGroup> group;
};

/// The wandering creatures that ramble items bring, by item id.
class RambleMiniPomletHolder final : public Component {
public:
    enum class RambleType { Banana = 0, Ladybird = 1 };

    struct Item {
        std::string itemId;
        RambleType rambleType = RambleType::Banana;
        /// For a banana, above 0 walks its path one step at a time.
        float value = 0;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    const std::vector<Item>& List() const { return rambleDatas; }
    const Item* Get(std::string_view itemId) const;

private:
    std::vector<Item> rambleDatas;
};

} // namespace Verant::Pomlet
