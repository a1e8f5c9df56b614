// Not translated: a developer's screen, whose texts stand as they are.
#include "app/debug/TestLoginScene.h"

#include "app/assets/AssetHandler.h"
#include "app/core/Launch.h"
#include "app/core/Q7Define.h"
#include "app/core/UserPrefs.h"
#include "app/core/Version.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/debug/DebugDialog.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/DateTime.h"
#include "engine/core/Parse.h"
#include "engine/device/Attribution.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(TestLoginLayer);
REGISTER_COMPONENT(TestLoginScene);

namespace {

// The position in this list is the dropdown's index. LanguageIndex and the clamp in UpdateLang
// both rely on this order and on there being three entries, so a new language needs a change in
// all three places.
const std::vector<std::string> Languages{std::string(Q7Define::LanguageJapanese),
                                         std::string(Q7Define::LanguageChineseTraditional),
                                         std::string(Q7Define::LanguageEnglish)};

} // namespace

void TestLoginLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(serverSelect, inputAddress, toggleSecure, assetAddress, versionHash, uidInput, midInput, mycodeInput,
           skipTutorial, chatAddress, chatSecure, buttonStart, buttonDelete, BuildVersion, ClientVersion,
           buttonAppTracking, textAppTracking, enableLocalize, langSelect, textTitleDebugDateTime, titleDebugDataTime,
           errorText);
}

void TestLoginScene::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
}

void TestLoginScene::OnCreate()
{
    AbstractScene::OnCreate();
    Launch::Create(SceneType::TestLogin);
}

// Starts the coroutine without waiting for it: when Open returns, the layer may not exist yet.
void TestLoginScene::Open()
{
    OpenAsync().Forget();
}

Task<> TestLoginScene::OpenAsync()
{
    layer = co_await LayerHandler().AddLayerAsync<TestLoginLayer>(LayerType::Front, SubLayerType::TestLoginLayer);
    // Without a layer there is nothing to fill or wire, so the scene stops here. Everything below
    // uses the layer unchecked.
    if (!layer)
        co_return;
    const ExternalServerDefine& define = Provider().ServerDefine();
    layer->BuildVersion->SetText("Build Ver: " + Launch::BuildVersion());
    layer->ClientVersion->SetText("Client Ver: " + std::string(Version::Text));
    layer->enableLocalize->SetIsOnWithoutNotify(LocalData().GetValue<bool>(LocalSaveKey::EnableLocalize, false));
    layer->errorText->SetText({});
    layer->textAppTracking->SetReadOnly(true);

    std::vector<std::string> names;
    for (const auto& entry : define.List())
        names.push_back(entry.name);
    // The names go in the order of the server list, so a dropdown index is also an index into that
    // list. SaveAddress and the handlers below depend on this.
    layer->serverSelect->SetOptions(names);
    layer->serverSelect->OnValueChanged(this, [this](int index) {
        const auto& list = Provider().ServerDefine().List();
        if (index >= 0 && index < static_cast<int>(list.size()))
            UpdateServer(list[index]);
    });
    // After the deletion the fields and the language are read again from local data, so that the
    // screen does not go on showing the old account.
    layer->buttonDelete->OnClick(this, [this] {
        DeleteUser();
        UpdateServer(Provider().ServerDefine().List().at(layer->serverSelect->Value()));
        UpdateLangSelect();
    });
    layer->buttonStart->OnClick(this, [this] { Start(); });

    // Picks the server whose name is the stored user key; an unknown key falls back to the first
    // entry, so the list must not be empty. The first server is applied directly, any other
    // through the dropdown, whose handler calls UpdateServer. With the key of the third server,
    // SetValue(2) leads to UpdateServer(list[2]). The handler must therefore be wired before this
    // point.
    const auto& list = define.List();
    const auto found = std::ranges::find(list, LocalData().UserKey(), &ExternalServerDefine::Server::name);
    if (found == list.end() || found == list.begin())
        UpdateServer(list.front());
    else
        layer->serverSelect->SetValue(static_cast<int>(found - list.begin()));

    layer->buttonAppTracking->OnClick(this, [this] { CheckAppTracking(); });
    layer->langSelect->SetOptions(Languages);
    // The stored language is shown before the handler is attached, and without notifying, so
    // opening the screen does not count as a choice of language.
    UpdateLangSelect();
    layer->langSelect->OnValueChanged(this, [this](int index) { UpdateLang(index); });
    layer->textTitleDebugDateTime->SetText(DateTime::UtcNow().Format(DateFormat));
    layer->titleDebugDataTime->SetIsOnWithoutNotify(false);
}

void TestLoginScene::UpdateServer(const ExternalServerDefine::Server& entry)
{
    // The user is switched before anything is read, because the uid, mid and mycode below come
    // from the local data of the current user. Read earlier, they would be those of the server
    // that was selected before.
    LocalData().ChangeUser(entry.name);
    layer->inputAddress->SetText(entry.api);
    layer->toggleSecure->SetIsOnWithoutNotify(entry.secure);
    layer->assetAddress->SetText(entry.asset);
    layer->chatAddress->SetText(entry.chatServer);
    layer->chatSecure->SetIsOnWithoutNotify(entry.chatSecure);
    layer->uidInput->SetText(LocalData().GetValue<std::string>(LocalSaveKey::Uid, ""));
    layer->midInput->SetText(std::to_string(LocalData().GetValue<std::uint64_t>(LocalSaveKey::Mid, 0)));
    layer->mycodeInput->SetText(LocalData().GetValue<std::string>(LocalSaveKey::MyCode, ""));
    Provider().UpdateNetwork(entry);
}

int TestLoginScene::LanguageIndex(const std::string& language)
{
    // Anything but the two named languages, an empty or unknown value included, counts as English,
    // index 2.
    return language == Q7Define::LanguageJapanese ? 0 : language == Q7Define::LanguageChineseTraditional ? 1 : 2;
}

void TestLoginScene::UpdateLangSelect()
{
    layer->langSelect->SetValueWithoutNotify(LanguageIndex(LocalData().GetValue<std::string>(LocalSaveKey::Language)));
}

void TestLoginScene::UpdateLang(int index)
{
    // The clamp keeps the index inside the list: -1 becomes 0 and 5 becomes 2.
    LocalData().SetValue(LocalSaveKey::Language, Languages[std::clamp(index, 0, 2)]);
    InitializeLanguage();
}

// Works on its arguments alone and stores nothing. The result holds either the values, ready to
// save, or a text that tells the developer which field is wrong.
std::variant<TestLoginScene::StartValues, std::string> TestLoginScene::ReadStart(const std::string& uid,
                                                                                 const std::string& mid,
                                                                                 const std::string& mycode, bool dateOn,
                                                                                 const std::string& localDate)
{
    StartValues values{.uid = uid, .mycode = mycode};
    // An input of "abc" ends here with: mid is not a whole number: "abc".
    const std::optional<std::uint64_t> number = ParseUInt64(mid);
    if (!number)
        return "mid is not a whole number: \"" + mid + "\"";
    values.mid = *number;
    // The date text is looked at only when its toggle is on. Otherwise it may hold anything, and
    // debugLocalTime keeps its default.
    if (dateOn) {
        const std::optional<DateTime> local = DateTime::Parse(localDate, DateFormat);
        if (!local)
            return "the date is not " + std::string(DateFormat) + ": \"" + localDate + "\"";
        // The field is taken as local time and passed on as UTC in the same format: on a device
        // nine hours ahead, 18:00 becomes 09:00.
        values.debugLocalTime = local->ToUtc().Format(DateFormat);
    }
    return values;
}

void TestLoginScene::SaveAddress(const StartValues& values)
{
    LocalData().SetValue(LocalSaveKey::Uid, values.uid);
    LocalData().SetUlong(LocalSaveKey::Mid, values.mid);
    LocalData().SetValue(LocalSaveKey::MyCode, values.mycode);

    // This is a copy, so the edited addresses reach the network and the asset loader but not the
    // server list. Choosing the server again brings back the listed addresses.
    ExternalServerDefine::Server entry = Provider().ServerDefine().List().at(layer->serverSelect->Value());
    entry.api = layer->inputAddress->GetText();
    entry.secure = layer->toggleSecure->IsOn();
    entry.chatServer = layer->chatAddress->GetText();
    entry.chatSecure = layer->chatSecure->IsOn();
    entry.asset = layer->assetAddress->GetText();
    Provider().UpdateNetwork(entry);
    AssetLoader().ChangeBaseUrl(layer->assetAddress->GetText());
    AssetLoader().OverrideHashName(layer->versionHash->GetText());
}

void TestLoginScene::Start()
{
    // Every field is read before anything is kept, so that a mistake leaves the stored account as it was.
    auto read = ReadStart(layer->uidInput->GetText(), layer->midInput->GetText(), layer->mycodeInput->GetText(),
                          layer->titleDebugDataTime->IsOn(), layer->textTitleDebugDateTime->GetText());
    // The variant holds a text only when reading failed. The message is shown and the scene stays,
    // so the developer can correct the field and start again.
    if (const auto* problem = std::get_if<std::string>(&read)) {
        layer->errorText->SetText(*problem);
        return;
    }
    // Refers into the local variant, which lives until the end of this method, so the values still
    // hold when the scene parameters are built.
    const StartValues& values = std::get<StartValues>(read);
    SaveAddress(values);
    LocalData().SetValue(LocalSaveKey::EnableLocalize, layer->enableLocalize->IsOn());
    // The title keeps its own clock: it reads the date argument of a developer's start and passes it over.
    SceneHandler().LoadScene(
        SceneType::Title, SceneLoadParam{.fadeColor = Color::White()},
        {{"skip_tutorial", layer->skipTutorial->IsOn()}, {"debug_local_time", values.debugLocalTime}});
}

std::string TestLoginScene::TrackingText(int status)
{
    constexpr std::string_view Names[] = {":未確定", ":制限", ":拒否", ":許可"};
    const std::string number = std::to_string(status);
    // The range is tested before the table is read, so an unknown status shows its bare number: 1
    // gives "1:制限", 7 gives "7" and -1 gives "-1".
    return status >= 0 && status < 4 ? number + std::string(Names[status]) : number;
}

void TestLoginScene::CheckAppTracking()
{
    Attribution::Get().RequestTrackingAuthorization({this, [this](int status) {
                                                         // The answer comes through a callback, by which time
                                                         // the layer may be gone; then it is dropped.
                                                         if (layer)
                                                             layer->textAppTracking->SetText(TrackingText(status));
                                                     }});
}

void TestLoginScene::OpenDebugDialog(DebugDialog& dialog)
{
    // Makes one callback for each link. A tap only stores the link as the dynamic link parameter;
    // nothing is opened here. The callback keeps a view and not the text, so the links passed in
    // must outlive the dialog.
    const auto store = [this](std::string_view link) {
        return Callback<>(
            this, [this, link] { LocalData().SetValue(LocalSaveKey::DynamicLinksParameter, std::string(link)); });
    };
    dialog.AddButton("DynamicLinks - NPC", "SetNPCDynamicLinks", store(NpcLink))
        .AddButton("DynamicLinks - 退会", "SetNPCDynamicLinks", store(SecedeLink))
        .AddButton("DynamicLinks - Pairwork", "SetPairworkDynamicLinks", store(PairworkLink));
}

} // namespace Verant::Pomlet
