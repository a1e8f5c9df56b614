#pragma once

#include "engine/core/Error.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {

/// Something loaded from a file and shared by its users: a sprite, a clip, a template.
class Asset : public Object {
public:
    /// The file's base name, or the part after "#" for one of several assets in a file.
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    /// Whether a sweep for unused assets must keep it. The cache that asks holds one reference.
    virtual bool IsInUse() const { return ReferenceCount() > 1; }

private:
    std::string name;
};

/// An asset is missing or malformed.
class AssetError : public Error {
public:
    using Error::Error;
};

} // namespace Engine

/// A name of its own for each registration that a macro makes at namespace scope: `ENGINE_UNIQUE_NAME(x, __COUNTER__)`.
#define ENGINE_JOIN_TOKENS(a, b) a##b
#define ENGINE_UNIQUE_NAME(prefix, number) ENGINE_JOIN_TOKENS(prefix, number)
