#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Shader;
class Texture;

/// A shader with values for its named properties. Everything that is given the same material shares those values;
/// `Copy` makes a private one. No material at all draws like "Sprites/Default". docs/engine/drawing.md lists the
/// shaders and their properties.
class Material final : public Asset {
public:
    /// One named value. Numbers, vectors and colours are all kept as four floats.
    struct Property {
        std::string name;
        Vec4 value{};
        Ref<Texture> texture;
    };

    /// Throws `Error` when there is no such shader.
    explicit Material(std::string_view shaderName);

    Ref<Material> Copy() const;

    const std::string& ShaderName() const { return shaderName; }
    /// Changes the shader and keeps the values already set. Throws `Error` when there is no such shader.
    void SetShader(std::string_view name);
    const Shader& GetShader() const { return *shader; }

    /// A property that the shader lacks is kept and has no effect.
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, const Color& value);
    void SetTexture(std::string_view name, Ref<Texture> value);

    /// A property that was never set and has no default reads as zero.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Ref<Texture> GetTexture(std::string_view name) const;

    const std::vector<Property>& Properties() const { return properties; }

private:
    const Property* Find(std::string_view name) const;
    Property& FindOrAdd(std::string_view name);

    std::string shaderName;
    const Shader* shader = nullptr;
    std::vector<Property> properties;
};

} // namespace Engine
