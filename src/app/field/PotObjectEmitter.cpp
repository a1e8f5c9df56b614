/*
 * Flashes a placed object by lending its plain sprites one shared additive material, tinting its
 * meshes and key-coloured sprites, and running a swell and shrink beside it. `Emit` starts `Play`,
 * which awaits the swap, tweens scale and flash value together and passes what was swapped on to
 * the restore step. The swap, each flash value and the restore all wait for the end of the frame,
 * and the object may go during any of these waits, so weak targets and stored references are
 * tested again afterwards.
 */
#include "app/field/PotObjectEmitter.h"

#include "app/rigs/color/ColorTranslateSprite.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

constexpr float SwellSeconds = 0.1f;
constexpr float ShrinkSeconds = 0.15f;
/// The additive tint that leaves the art as it is, and the brightest one of the flash.
constexpr float RestingFlash = 0.5f;
constexpr float BrightFlash = 0.6f;
/// The blend types of a key-coloured sprite: its tint multiplied, or added.
constexpr int NormalBlendType = 0;
constexpr int AdditiveBlendType = 1;

/// The same flash on a skinned mesh, whose tint adds its colour: nothing at rest.
Color MeshFlash(float value)
{
    // The resting 0.5 gives 0 and the peak 0.6 gives 0.2, so the added colour vanishes at both
    // ends of the effect.
    const float added = (value - RestingFlash) * 2;
    return {added, added, added, 1};
}

} // namespace

const Ref<Engine::Material>& PotObjectEmitter::Material()
{
    // Made on first use and kept until `Clear`, so one colour change reaches every sprite that is
    // flashing.
    if (!material)
        material = Make<Engine::Material>(AdditiveShaderName);
    return material;
}

const Ref<Engine::Material>& PotObjectEmitter::SpriteDefaultMaterial()
{
    if (!spriteDefaultMaterial)
        spriteDefaultMaterial = Make<Engine::Material>(DefaultShaderName);
    return spriteDefaultMaterial;
}

void PotObjectEmitter::Clear()
{
    // Setting the slot to null is what lets the getters make a new material on the next use.
    for (auto* slot : {&material, &spriteDefaultMaterial}) {
        if (*slot)
            (*slot)->Destroy();
        *slot = nullptr;
    }
}

void PotObjectEmitter::Emit(Weak<Node> target, float scale)
{
    if (!target)
        return;
    Play(std::move(target), scale).Forget();
}

Task<> PotObjectEmitter::Play(Weak<Node> target, float scale)
{
    // A swell still running ends at its end state, so that the base scale is the resting one.
    Tweens::Complete(target.Lock());
    Swapped swapped = co_await ReplaceMaterialRecursively(target);
    const auto node = target.Lock();
    if (!node)
        co_return;

    const Vec3 baseScale = node->LocalScale();
    // The lambda holds a strong reference to the emitter, which keeps it alive while the tweens
    // can still call it. The lists are copied because `swapped` is moved away after the sequence.
    auto flash = [self = Ref(this), target, meshes = swapped.meshes, sprites = swapped.sprites](float value) {
        self->SetMaterialAdditiveColor(target, value, meshes, sprites).Forget();
    };
    // With a scale of 1.2 and a resting size of 1, the object grows to 1.2 in 0.1 s and returns to
    // 1 in 0.15 s, while the flash goes from 0.5 to 0.6 and back.
    const auto sequence = Tweens::NewSequence()
                              .Append(Tweens::Scale(node, baseScale * scale, SwellSeconds))
                              .Join(Tweens::Value(node, RestingFlash, BrightFlash, SwellSeconds, flash))
                              .Append(Tweens::Scale(node, baseScale, ShrinkSeconds))
                              .Join(Tweens::Value(node, BrightFlash, RestingFlash, ShrinkSeconds, flash));
    co_await sequence;
    RestoreMaterialRecursively(target, std::move(swapped)).Forget();
}

Task<PotObjectEmitter::Swapped> PotObjectEmitter::ReplaceMaterialRecursively(Weak<Node> target)
{
    co_await EndOfFrame();
    Swapped swapped;
    const auto node = target.Lock();
    if (!node)
        co_return swapped;
    for (const auto& renderer : node->GetAllInChildren<SpriteRenderer>()) {
        // A key-coloured sprite would lose its colours under the flash material.
        if (renderer->GetNode().Get<ColorTranslateSprite>())
            continue;
        swapped.materials.emplace_back(renderer, renderer->GetMaterial());
        renderer->SetMaterial(Material());
    }
    for (const auto& mesh : node->GetAllInChildren<SpriteMesh>()) {
        // Adding the resting tint, which is zero, keeps the mesh looking the same until the first
        // flash value arrives.
        mesh->Recoloring().tintMode = TintMode::Add;
        mesh->Recoloring().tint = MeshFlash(RestingFlash);
        swapped.meshes.push_back(mesh);
    }
    swapped.sprites = node->GetAllInChildren<ColorTranslateSprite>();
    co_return swapped;
}

Task<> PotObjectEmitter::SetMaterialAdditiveColor(Weak<Node> target, float value, std::vector<Ref<SpriteMesh>> meshes,
                                                  std::vector<Ref<ColorTranslateSprite>> sprites)
{
    if (!target)
        co_return;
    co_await EndOfFrame();
    // `Clear` may have dropped the material while the effect was still running.
    if (material)
        material->SetColor("_TintColor", Color{value, value, value, value});
    for (const auto& mesh : meshes) {
        if (mesh)
            mesh->Recoloring().tint = MeshFlash(value);
    }
    for (const auto& sprite : sprites) {
        if (!sprite)
            continue;
        sprite->SetTintColor(MeshFlash(value));
        // The swap only lists these sprites; they turn additive here, together with their first
        // tint, and stay so until the restore.
        sprite->Params().blendType = AdditiveBlendType;
    }
}

Task<> PotObjectEmitter::RestoreMaterialRecursively(Weak<Node> target, Swapped swapped)
{
    if (!target)
        co_return;
    co_await EndOfFrame();
    for (const auto& [renderer, original] : swapped.materials) {
        if (renderer)
            renderer->SetMaterial(original);
    }
    // Only the sprite renderers have a remembered look. Meshes and key-coloured sprites go back to
    // a fixed one, multiplied by white, which leaves their art unchanged.
    for (const auto& mesh : swapped.meshes) {
        if (!mesh)
            continue;
        mesh->Recoloring().tintMode = TintMode::Multiply;
        mesh->Recoloring().tint = Color::White();
        mesh->SetColor(Color::White());
    }
    for (const auto& sprite : swapped.sprites) {
        if (!sprite)
            continue;
        sprite->SetTintColor(Color::White());
        sprite->Params().blendType = NormalBlendType;
    }
}

} // namespace Verant::Pomlet
