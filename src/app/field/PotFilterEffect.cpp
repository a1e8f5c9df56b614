/*
 * Puts a screen filter on the main camera while a filter item is enabled. Enabling an item makes a
 * material from its shader and hands it to the camera's PotFilterEffect, which destroys any other
 * material it held and lets SetParam fill in the item's values once. Disabling the item takes the
 * material off again. Without a main camera that carries the effect, enabling does nothing.
 */
#include "app/field/PotFilterEffect.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotFilterEffect);
REGISTER_COMPONENT(BaseFilter);
REGISTER_COMPONENT(GrayscaleFilter);
REGISTER_COMPONENT(PixelateFilter);
REGISTER_COMPONENT(NoneFilter);

namespace {

Ref<PotFilterEffect> MainEffect()
{
    const auto camera = Camera::Main();
    return camera ? camera->Get<PotFilterEffect>() : nullptr;
}

} // namespace

void PotFilterEffect::SetMaterial(Ref<Engine::Material> newMaterial, const Callback<void(Engine::Material&)>& setParams)
{
    // The comparison keeps a material that is handed in a second time from being destroyed just
    // before it is stored.
    if (material && material != newMaterial)
        material->Destroy();
    material = std::move(newMaterial);
    if (material && setParams)
        setParams(*material);
}

void PotFilterEffect::ClearMaterial()
{
    if (material)
        material->Destroy();
    material = nullptr;
}

void BaseFilter::Describe(Fields& fields)
{
    FIELDS(shader);
}

void BaseFilter::OnEnable()
{
    // Installed whenever the item is shown, so that a filter shown again takes effect again.
    const auto effect = MainEffect();
    if (!effect)
        return;
    const auto material = Make<Engine::Material>(shader);
    installed = material;
    effect->SetMaterial(material, {this, [this](Engine::Material& made) { SetParam(made); }});
}

void BaseFilter::OnDisable()
{
    const auto effect = MainEffect();
    // If filter B is enabled before filter A is disabled, the effect already holds B's material,
    // so A must not clear it.
    if (effect && installed && effect->GetMaterial() == installed.Get())
        effect->ClearMaterial();
    installed = nullptr;
}

void GrayscaleFilter::Describe(Fields& fields)
{
    BaseFilter::Describe(fields);
    OPTIONAL_FIELDS(offset);
}

void GrayscaleFilter::SetParam(Engine::Material& material)
{
    material.SetFloat("_Offset", offset);
}

void PixelateFilter::Describe(Fields& fields)
{
    BaseFilter::Describe(fields);
    OPTIONAL_FIELDS(pixelSize, BlurMode);
}

void PixelateFilter::SetParam(Engine::Material& material)
{
    material.SetInt("_PixelSize", pixelSize);
    // The flag is turned round for the shader: blur on sends 0, blur off sends 1.
    material.SetInt("_Mode", BlurMode ? 0 : 1);
}

void NoneFilter::OnEnable()
{
    if (const auto effect = MainEffect())
        effect->ClearMaterial();
}

} // namespace Verant::Pomlet
