#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
}

namespace Verant::Pomlet {

class ILayerHandler;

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

/// The island's smell tint as an island scene keeps it: opened on the Back layer at the first smell, faded to the
/// strength of the creatures' smell together at every refresh, faded out and closed when they smell no more.
class SmellTint final : public Object {
public:
    /// The tint's strength for the creatures' smell together, above 0: it keeps growing past opaque.
    static float Alpha(int smellSum);

    /// Brings the tint up to the smell that `smellSum` reads, read again once a tint has opened.
    Task<> Refresh(Ref<ILayerHandler> layers, Callback<int()> smellSum);
    void MoveFront() const;
    /// Closes the tint at once, as its scene goes.
    void Close();

private:
    Weak<SmellColorLayer> layer;
    bool opening = false;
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
