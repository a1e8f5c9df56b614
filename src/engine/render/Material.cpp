/*
 * Keeps a material's values in one flat list searched by name, next to a pointer to the shader
 * that `SetShader` looked up. The typed setters and getters all convert to and from the same four
 * floats, so a value written as one type can be read as another. A property holds its numbers and
 * its texture side by side, and setting one leaves the other alone.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace Engine {

Material::Material(std::string_view shaderName)
{
    SetShader(shaderName);
}

Ref<Material> Material::Copy() const
{
    const auto copy = Make<Material>(shaderName);
    copy->SetName(Name());
    // Replaces the defaults that the constructor filled in; the textures themselves stay shared.
    copy->properties = properties;
    return copy;
}

void Material::SetShader(std::string_view name)
{
    shader = &Shader::Find(name);
    shaderName = name;
    // Fills in only what is absent, so a default taken from an earlier shader counts as set and
    // outlives the change.
    for (const auto& [propertyName, value] : shader->defaults) {
        if (!Find(propertyName))
            SetVector(propertyName, value);
    }
}

void Material::SetFloat(std::string_view name, float value)
{
    // Fills all four components: 0.5 reads back as (0.5, 0.5, 0.5, 0.5) from `GetVector`.
    SetVector(name, Vec4(value));
}

void Material::SetInt(std::string_view name, int value)
{
    SetFloat(name, static_cast<float>(value));
}

void Material::SetVector(std::string_view name, Vec4 value)
{
    FindOrAdd(name).value = value;
}

void Material::SetColor(std::string_view name, const Color& value)
{
    SetVector(name, {value.r, value.g, value.b, value.a});
}

void Material::SetTexture(std::string_view name, Ref<Texture> value)
{
    FindOrAdd(name).texture = std::move(value);
}

float Material::GetFloat(std::string_view name) const
{
    return GetVector(name).x;
}

int Material::GetInt(std::string_view name) const
{
    return RoundToInt(GetFloat(name));
}

Vec4 Material::GetVector(std::string_view name) const
{
    const Property* const property = Find(name);
    return property ? property->value : Vec4(0);
}

Color Material::GetColor(std::string_view name) const
{
    const Vec4 value = GetVector(name);
    return {value.r, value.g, value.b, value.a};
}

Ref<Texture> Material::GetTexture(std::string_view name) const
{
    const Property* const property = Find(name);
    return property ? property->texture : nullptr;
}

const Material::Property* Material::Find(std::string_view name) const
{
    const auto found = std::ranges::find(properties, name, &Property::name);
    return found == properties.end() ? nullptr : &*found;
}

Material::Property& Material::FindOrAdd(std::string_view name)
{
    // The reference returned holds only until the next property is added, which may move the list.
    const auto found = std::ranges::find(properties, name, &Property::name);
    return found == properties.end() ? properties.emplace_back(Property{std::string(name), {}, {}}) : *found;
}

} // namespace Engine
