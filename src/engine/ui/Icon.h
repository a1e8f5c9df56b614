#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutContent.h"

#include <string>

namespace Engine {

/// The name of a symbol of the icon font, or an empty one. A template that names an unknown one is refused.
struct IconName {
    std::string name;
};

void ParseField(std::string_view text, IconName& value);

/// A symbol of the icon font, sharp at any size and centred in its rectangle: `<Icon icon="storefront"
/// iconSize="56"/>`.
class Icon : public Graphic, public LayoutContent {
public:
    Icon();

    const std::string& GetIcon() const { return icon.name; }
    /// Throws `Error` for an unknown name. An empty one shows nothing.
    void SetIcon(std::string_view name);

    float PreferredWidth() override { return iconSize; }
    float PreferredHeight(float) override { return iconSize; }
    bool ResistsStretching() const override { return true; }

    void Describe(Fields& fields) override;

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    IconName icon;
    /// Its natural size, for when the rectangle has none.
    float iconSize = 48;
    float outline = 0;
    Color outlineColor = Color::White();
};

} // namespace Engine
