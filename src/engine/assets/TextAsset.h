#pragma once

#include "engine/assets/Asset.h"

#include <string>
#include <string_view>

namespace Engine {

/// A plain text among the resources, as its ".txt" file holds it: `TextAsset::TryLoad("Notes/readme")`. A name may
/// hold dots of its own ("Scripts/talk.localize" reads "Scripts/talk.localize.txt").
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text) : text(std::move(text)) {}

    /// The built-in text of that resource path, or none.
    static Ref<TextAsset> TryLoad(std::string_view path);

    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace Engine
