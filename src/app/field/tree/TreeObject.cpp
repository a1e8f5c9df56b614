/*
 * Binds a tree on the island to its fruit nodes, its balloons and its effects. Setup gathers the
 * fruit and CreateDecoration then hangs the rest under the tree, drawn by the layer and order the
 * tree already has. UpdateStatus passes the tree's data to the balloons and switches the fruit,
 * and GetTreeAction later reads the balloons' state back to decide what a tap does. Without
 * balloons the tree still works: it gives no action and is hit only by its own shape.
 */
#include "app/field/tree/TreeObject.h"

#include "app/field/Cell.h"
#include "app/field/EffectPlayer.h"
#include "app/sound/ISoundHandler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "tree/tree.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TreeObject);

namespace {

using Status = TreeOverhead::TreeUIStatus;

constexpr std::string_view FruitRootName = "fruitRoot";
constexpr std::string_view FruitName = "eff_kinomi";
constexpr std::string_view ElixirState = "elixil_anim";
constexpr Vec3 ElixirPosition{0, 12, 0};

} // namespace

void TreeObject::Setup(::item_type_enum::ItemType type, std::string id, std::string layer, int order)
{
    PotObject::Setup(type, std::move(id), std::move(layer), order);
    // Emptied first, so that a second Setup does not keep the nodes of the first. A tree without a
    // fruit root leaves the list empty, and the fruit methods then do nothing.
    fruitGrow.clear();
    const auto root = GetNode().FindDescendant(FruitRootName);
    if (!root)
        return;
    root->Visit([this](Node& node) {
        // Matched fruit starts hidden, until UpdateStatus or one of the grow methods shows it.
        if (node.Name() == FruitName || node.Name().ends_with("_eff")) {
            fruitGrow.emplace_back(&node);
            node.SetActive(false);
        }
    });
}

Ref<Node> TreeObject::MakeEffect(const Engine::Template& effect)
{
    const Ref<Node> made = effect.Instantiate(Ref<Node>(&GetNode()));
    const Vec3 scale = GetNode().LocalScale();
    // Cancels the tree's own scale, so that the effect keeps one size on trees of different sizes:
    // under a tree scaled by 2 it gets 0.5. This replaces whatever scale the template had.
    made->SetLocalScale({1 / scale.x, 1 / scale.y, 1 / scale.z});
    Cell::SetOrderInLayerInChildren(*made, LayerName(), SortOrder() + 1);
    return made;
}

void TreeObject::CreateDecoration(const Ref<Engine::Template>& overhead, const Ref<Engine::Template>& wateringEffect,
                                  const Ref<Engine::Template>& sparkleEffect, Ref<Engine::Template> elixirEffect,
                                  ISoundHandler* sound)
{
    soundHandler = sound;
    if (overhead) {
        treeOverhead = overhead->Instantiate<TreeOverhead>(Ref<Node>(&GetNode()));
        // Held back from the start: UpdateStatus may pick a balloon, but it stays hidden until
        // ShowIcon(true) is called on the overhead.
        if (treeOverhead)
            treeOverhead->ShowIcon(false);
        // The balloons came after the renderers were gathered, so they are gathered again; their canvas keeps its
        // order over the whole island.
        SetOrder(SortOrder(), true);
    }
    if (wateringEffect)
        effect = MakeEffect(*wateringEffect);
    if (sparkleEffect) {
        vozovoEffect = MakeEffect(*sparkleEffect);
        vozovoEffect->SetActive(false);
    }
    elixilEffTemplate = std::move(elixirEffect);
}

void TreeObject::UpdateWaterEffect(const Ref<Engine::Template>& wateringEffect)
{
    // The old effect goes first, so two never run together; a null template just removes it.
    if (effect)
        effect->Destroy();
    effect = wateringEffect ? MakeEffect(*wateringEffect) : nullptr;
}

bool TreeObject::IsHit(const Engine::Camera& camera, Vec2 screenPoint) const
{
    if (PotObject::IsHit(camera, screenPoint))
        return true;
    // Passing true also accepts the peep area while the icon is inactive, which IsHitOverhead
    // leaves out.
    return treeOverhead && treeOverhead->IsHit(camera, screenPoint, true);
}

bool TreeObject::IsHitOverhead(const Engine::Camera& camera, Vec2 screenPoint) const
{
    return treeOverhead && treeOverhead->IsHit(camera, screenPoint, false);
}

Vec3 TreeObject::GetIconPosition() const
{
    // The first child marks where the balloons float, including any shift that KeepClearOf gave
    // their root.
    if (treeOverhead && treeOverhead->GetNode().ChildCount() > 0)
        return treeOverhead->GetNode().Child(0)->WorldPosition();
    return GetNode().WorldPosition();
}

void TreeObject::UpdateUIStatus(const ::tree::TreeInfo& info, TreeOwner owner)
{
    if (treeOverhead)
        treeOverhead->UpdateStatus(info, owner);
}

void TreeObject::UpdateStatus(const ::tree::TreeInfo& info, TreeOwner owner)
{
    UpdateUIStatus(info, owner);
    for (const auto& fruit : fruitGrow) {
        // Fruit data alone shows the fruit, even when it is not harvestable.
        if (fruit)
            fruit->SetActive(info.has_fruits_info());
    }
}

TreeAction TreeObject::GetTreeAction() const
{
    if (!treeOverhead)
        return TreeAction::None;
    const TreeOverhead& overhead = *treeOverhead;
    // The note guides are asked first because the status underneath stays that of the tree while a
    // guide is up: a tree ready for water would otherwise answer Water.
    if (overhead.IsWaterNoteGuide())
        return TreeAction::CreateWaterNote;
    if (overhead.IsHarvestNoteGuide())
        return TreeAction::CreateHarvestNote;
    if (overhead.IsPeepingHarvestError())
        return TreeAction::OpenProfile;
    // An inactive icon only peeps, whatever the status. An owner's tree at 2 of 5 water that
    // cannot be watered now, with no fruit or reward, ends here.
    if (!overhead.IsIconActive())
        return TreeAction::Peeping;
    switch (overhead.Status()) {
    case Status::WaterMyself:
    case Status::WaterOther:
    case Status::WaterLast:
        return TreeAction::Water;
    case Status::HarvestMyself:
    case Status::HarvestOther:
        return TreeAction::Harvest;
    case Status::Bear:
        return TreeAction::Bear;
    case Status::Vozovo:
        return TreeAction::OwnerBonus;
    case Status::HarvestErrorOther:
        return TreeAction::OpenProfile;
    // Reached with an active icon too: an owner's tree at 5 of 5 water, already harvested and
    // without fruit data or reward, has the status HarvestErrorFriend.
    default:
        return TreeAction::None;
    }
}

void TreeObject::PauseIcon(float seconds, bool showTap)
{
    if (!treeOverhead)
        return;
    // TapIcon plays only on an idle balloon, so it goes before PauseIcon withdraws the balloons.
    // They return after the pause: 1.5 seconds make 1500 milliseconds.
    if (showTap)
        treeOverhead->TapIcon();
    treeOverhead->PauseIcon(seconds);
}

void TreeObject::PeepIconIfStatusIs(const std::vector<TreeOverhead::TreeUIStatus>& statuses)
{
    if (treeOverhead && std::ranges::find(statuses, treeOverhead->Status()) != statuses.end())
        treeOverhead->PeepIcon();
}

void TreeObject::GrowFruit()
{
    for (const auto& fruit : fruitGrow) {
        if (!fruit)
            continue;
        fruit->SetActive(true);
        // Nodes matched by their ending may lack this state; they are shown without being played.
        if (const auto animator = fruit->Get<Animator>(); animator && animator->HasState(FruitName))
            animator->Play(FruitName, Random::Shared().Value());
    }
}

void TreeObject::GrowFruitForce()
{
    for (const auto& fruit : fruitGrow) {
        if (fruit)
            fruit->SetActive(true);
    }
}

void TreeObject::HideFruit()
{
    for (const auto& fruit : fruitGrow) {
        if (fruit)
            fruit->SetActive(false);
    }
}

void TreeObject::ChangeFruit(int index)
{
    if (index == 0)
        GrowFruit();
    else if (index == 3)
        HideFruit();
}

void TreeObject::PlayWateringEffect(Callback<> onFinish)
{
    if (elixilEffTemplate) {
        // Placed under the tree's parent, so the tree's own scale does not reach the splash.
        EffectPlayer::PlayOneShot(*elixilEffTemplate, ElixirState, ElixirPosition, GetNode().Parent(), 0,
                                  std::move(onFinish), EffectPlayer::Place::Local);
    } else if (onFinish) {
        // With no splash to wait for, the caller is told at once, before the sound starts.
        onFinish();
    }
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::Elixil);
}

} // namespace Verant::Pomlet
