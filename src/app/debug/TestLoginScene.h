#pragma once

#include "app/core/ExternalServerDefine.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/scene/AbstractScene.h"

#include <optional>
#include <string>
#include <variant>

namespace Engine {
class Dropdown;
class InputField;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The controls of the developer's start screen.
class TestLoginLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    Ref<Dropdown> serverSelect;
    Ref<InputField> inputAddress;
    Ref<Toggle> toggleSecure;
    Ref<InputField> assetAddress;
    Ref<InputField> versionHash;
    Ref<InputField> uidInput;
    Ref<InputField> midInput;
    Ref<InputField> mycodeInput;
    Ref<Toggle> skipTutorial;
    Ref<InputField> chatAddress;
    Ref<Toggle> chatSecure;
    Ref<Q7Button> buttonStart;
    Ref<Q7Button> buttonDelete;
    Ref<Text> BuildVersion;
    Ref<Text> ClientVersion;
    Ref<Q7Button> buttonAppTracking;
    Ref<InputField> textAppTracking;
    Ref<Toggle> enableLocalize;
    Ref<Dropdown> langSelect;
    Ref<InputField> textTitleDebugDateTime;
    Ref<Toggle> titleDebugDataTime;
    /// Why the last start was refused.
    Ref<Text> errorText;
};

/// The developer's start screen, before the title: it chooses a server entry of the configuration and edits its
/// addresses, shows and edits the account kept for it, the language and the app-tracking answer, and starts the title
/// with the developer's options. Only a configuration with the debug tools on starts it.
class TestLoginScene final : public AbstractScene {
public:
    static constexpr std::string_view DateFormat = "yyyy-MM-dd HH:mm:ss";
    /// The links that the debug menu's buttons leave for the next start, as if the game had been opened through them.
    static constexpr std::string_view NpcLink = "https://links.pomlet-island.example/invite-npc";
    static constexpr std::string_view SecedeLink = "https://links.pomlet-island.example/secede";
    static constexpr std::string_view PairworkLink = "https://links.pomlet-island.example/pairwork";

    void Describe(Fields& fields) override;
    void Open() override;
    void OpenDebugDialog(DebugDialog& dialog) override;

    /// What the start passes on, once every field reads.
    struct StartValues {
        std::string uid;
        std::uint64_t mid = 0;
        std::string mycode;
        /// The local date of the field as UTC, when its toggle is on; else empty.
        std::string debugLocalTime;
    };
    /// Reads the account fields and, when it is to be passed, the date; gives what is wrong instead.
    static std::variant<StartValues, std::string> ReadStart(const std::string& uid, const std::string& mid,
                                                            const std::string& mycode, bool dateOn,
                                                            const std::string& localDate);
    /// "3:許可", or the bare number for a status that has no name.
    static std::string TrackingText(int status);
    /// 0 for "ja", 1 for "zh-TW", 2 for anything else.
    static int LanguageIndex(const std::string& language);

    Ref<TestLoginLayer> Screen() const { return layer; }

protected:
    void OnCreate() override;

private:
    Task<> OpenAsync();
    void UpdateServer(const ExternalServerDefine::Server& entry);
    void UpdateLangSelect();
    void UpdateLang(int index);
    void SaveAddress(const StartValues& values);
    void Start();
    void CheckAppTracking();

    Ref<TestLoginLayer> layer;
};

} // namespace Verant::Pomlet
