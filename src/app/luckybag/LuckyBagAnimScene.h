#pragma once

#include "app/core/scene/AbstractScene.h"
#include "app/luckybag/LuckyBagDefines.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

class PomletSkinDefine;

/// The scene of a lucky bag's result, over the shop: it shows what the bag held as a receipt. The shop adds it with
/// the result as its one argument, "param", and takes it away again.
class LuckyBagAnimScene final : public AbstractScene {
public:
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;

private:
    Task<> OpenResult();
    void OnTapItem(const std::string& itemId);

    Ref<PomletSkinDefine> skinDefine;
    std::optional<LuckyBagDefines::ResultParameter> resultParam;
};

} // namespace Verant::Pomlet
