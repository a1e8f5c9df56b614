#pragma once

#include "app/core/scene/AbstractScene.h"

#include <string>

namespace Verant::Pomlet {

class GlobalHeader;
class GlobalTelopBar;
class VereraConvertHandler;
class YamiShopHandler;
class ZevozuzShopHandler;

/// The hidden shop's scene, which a tapped stain loads with the stain's place. It builds the shop's handler with the
/// exchange and the GP shop behind the currency header, shows the shop's ticker, and goes home when the shop closes.
class YamiShopScene final : public AbstractScene {
public:
    YamiShopScene();
    ~YamiShopScene() override;

    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    /// Home, when no screen took the key.
    void OnBack() override;

    /// Follows a link that the GP shop hands over: "jump/<scene>/<parameter>".
    void OnScheme(const std::string& link);
    /// Keeps the header and the ticker over the creature shop.
    void MoveFrontHeader();

    YamiShopHandler* GetShopHandler() const { return yamiShopHandler.Get(); }

private:
    Task<> ShowHeader();
    Task<> ShowTelop();
    void GoHome();

    Ref<YamiShopHandler> yamiShopHandler;
    Ref<VereraConvertHandler> vereraConvertHandler;
    Ref<ZevozuzShopHandler> zevozuzShopHandler;
    Weak<GlobalHeader> globalHeader;
    Weak<GlobalTelopBar> globalTelopHeader;
};

} // namespace Verant::Pomlet
