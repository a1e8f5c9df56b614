#pragma once

#include "app/Prelude.h"
#include "engine/render/ImageEffect.h"

#include <string>

namespace Engine {
class Material;
}

namespace Verant::Pomlet {

/// Beside the island's main camera: runs the finished picture through the material of the filter item that came
/// last, or leaves it as it is.
class PotFilterEffect final : public Engine::ImageEffect {
public:
    /// Takes the material, and lets `setParams` give it the filter's values once.
    void SetMaterial(Ref<Engine::Material> material, const Callback<void(Engine::Material&)>& setParams = {});
    void ClearMaterial();
    const Ref<Engine::Material>& GetMaterial() const { return material; }

    Ref<Engine::Material> EffectMaterial() override { return material; }

protected:
    void OnDisable() override { ClearMaterial(); }

private:
    Ref<Engine::Material> material;
};

/// The part of a filter item that hands the main camera's effect a material of its shader while the item is shown.
class BaseFilter : public Component {
public:
    virtual void SetParam(Engine::Material&) {}

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string shader;
    /// What this filter handed over; another filter's material is left alone.
    Weak<Engine::Material> installed;
};

class GrayscaleFilter final : public BaseFilter {
public:
    void SetParam(Engine::Material& material) override;
    void Describe(Fields& fields) override;

private:
    float offset = 0;
};

class PixelateFilter final : public BaseFilter {
public:
    void SetParam(Engine::Material& material) override;
    void Describe(Fields& fields) override;

private:
    int pixelSize = 1;
    bool BlurMode = false;
};

/// A filter item that takes every filter away.
class NoneFilter final : public Component {
protected:
    void OnEnable() override;
};

} // namespace Verant::Pomlet
