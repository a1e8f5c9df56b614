#pragma once

#include "app/core/scene/AbstractScene.h"
#include "app/shopmodel/ResultParameter.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

class PomletSkinDefine;

/// The scene that a draw's animation plays in, over the shop: it shows the draw's receipt with its items, their
/// rarities and the lot ticket that came with it, and runs the result's finish action when the receipt has played.
/// The shop adds it with the result as its one argument, "param", and takes it away again.
class LootboxAnimScene final : public AbstractScene {
public:
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;

private:
    Task<> OpenReceipt();
    void OnTapItem(const std::string& itemId);

    Ref<PomletSkinDefine> skinDefine;
    std::optional<ResultParameter> resultParam;
};

} // namespace Verant::Pomlet
