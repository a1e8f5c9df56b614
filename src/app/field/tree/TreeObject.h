#pragma once

#include "app/field/PotObject.h"
#include "app/field/tree/TreeOverhead.h"

#include <vector>

namespace Engine {
class Template;
}

namespace Verant::Pomlet {

class ISoundHandler;

/// What a tap on the tree asks for.
enum class TreeAction {
    None = 0,
    Water = 1,
    Harvest = 2,
    Bear = 3,
    OwnerBonus = 4,
    Peeping = 5,
    OpenProfile = 6,
    CreateWaterNote = 7,
    CreateHarvestNote = 8,
};

/// The island's tree: its fruit, the balloons over it, and its watering effects. It turns the balloons' state into
/// the action of a tap, and a tap on the balloons counts as one on the tree.
class TreeObject final : public PotObject {
public:
    void Setup(::item_type_enum::ItemType type, std::string id, std::string layer, int order) override;
    void CreateDecoration(const Ref<Engine::Template>& overhead, const Ref<Engine::Template>& wateringEffect,
                          const Ref<Engine::Template>& sparkleEffect, Ref<Engine::Template> elixirEffect,
                          ISoundHandler* sound);
    void UpdateWaterEffect(const Ref<Engine::Template>& wateringEffect);

    bool IsHit(const Engine::Camera& camera, Vec2 screenPoint) const override;
    bool IsHitOverhead(const Engine::Camera& camera, Vec2 screenPoint) const;
    Vec3 GetIconPosition() const;
    const Ref<TreeOverhead>& Overhead() const { return treeOverhead; }

    void UpdateUIStatus(const ::tree::TreeInfo& info, TreeOwner owner);
    /// The balloons' state, and fruit exactly when the tree bears some.
    void UpdateStatus(const ::tree::TreeInfo& info, TreeOwner owner);
    TreeAction GetTreeAction() const;
    void PauseIcon(float seconds, bool showTap);
    void PeepIconIfStatusIs(const std::vector<TreeOverhead::TreeUIStatus>& statuses);

    /// Shows the fruit, each swaying from its own moment.
    void GrowFruit();
    void GrowFruitForce();
    void HideFruit();
    /// 0 grows the fruit and 3 hides it; other steps change nothing.
    void ChangeFruit(int index);
    const std::vector<Ref<Node>>& Fruits() const { return fruitGrow; }

    /// The elixir's splash over the island, with its sound.
    void PlayWateringEffect(Callback<> onFinish);

private:
    Ref<Node> MakeEffect(const Engine::Template& effect);

    std::vector<Ref<Node>> fruitGrow;
    Ref<TreeOverhead> treeOverhead;
    Ref<Node> effect;
    Ref<Node> vozovoEffect;
    Ref<Engine::Template> elixilEffTemplate;
    ISoundHandler* soundHandler = nullptr;
};

} // namespace Verant::Pomlet
