/*
 * Drives a stage from a panel of debug controls. Most controls become a command, a short list of
 * words such as "hide", "left", "True", which goes through Action to the callback given to Setup;
 * before Setup the commands are dropped. OnCreate wires the controls and fills the toggles and
 * dropdowns from the enum descriptors. Play hides the panel and Stop brings it back, while Save
 * works apart from the commands and writes the main camera's picture to a PNG file.
 */
#include "app/debug/DebugTamboriumStatus.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"

#include "enum/animation_type.pb.h"
#include "enum/item_type.pb.h"

#include <algorithm>
#include <cstdio>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DebugTamboriumStatus);

namespace {

constexpr int FirstIslandItemType = 400;
constexpr int LastIslandItemType = 499;
/// Frames for the main camera to draw into the picture before it is read.
constexpr int RenderFrames = 2;

std::string BoolText(bool on)
{
    return on ? "True" : "False";
}

} // namespace

void DebugTamboriumStatus::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, playButton, backgroundButton, saveButton, pauseButton, loopToggle, leftHideToggle,
           rightHideToggle, uiHideToggle, toggleTemplate, potHideScrollRect, bothFocusToggle, leftFocusToggle,
           rightFocusToggle, colorCodeInput, colorRInput, colorGInput, colorBInput, singleLeftAnimDropdown,
           singleRightAnimDropdown, pairAnimDropdown, singleAnimToggle, pairAnimToggle);
}

void DebugTamboriumStatus::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // Shown only after Play has hidden the panel, when it is the way back to it.
    backgroundButton->GetNode().SetActive(false);
    closeButton->OnClick(this, [this] { Close(); });
    playButton->OnClick(this, [this] { Play().Forget(); });
    backgroundButton->OnClick(this, [this] { Stop(); });
    saveButton->OnClick(this, [this] { Save().Forget(); });
    pauseButton->OnClick(this, [] { Pause(); });

    WireToggle(*loopToggle, {"loop"});
    WireToggle(*leftHideToggle, {"hide", "left"});
    WireToggle(*rightHideToggle, {"hide", "right"});
    WireToggle(*uiHideToggle, {"hide", "ui"});
    BuildPotToggles();
    // The focus toggles do not go through WireToggle: their command carries no "True" or "False",
    // and Action decides what going off means.
    for (const auto& [toggle, side] : {std::pair{bothFocusToggle, "both"}, std::pair{leftFocusToggle, "left"},
                                       std::pair{rightFocusToggle, "right"}}) {
        toggle->OnValueChanged(this, [this, side](bool on) { Action(on, {"focus", side}); });
    }
    // Sent when editing ends, not at each key, so half-typed codes do not reach the stage.
    colorCodeInput->onEndEdit.Connect(this, [this](const std::string& code) { UpdateColor(code); });
    for (const Ref<InputField>& channel : {colorRInput, colorGInput, colorBInput})
        channel->onEndEdit.Connect(this, [this](const std::string&) { UpdateColor(); });
    BuildDropdowns();
}

void DebugTamboriumStatus::WireToggle(Toggle& toggle, const Command& command)
{
    toggle.OnValueChanged(this, [this, command](bool on) {
        // Each change works on a fresh copy. Adding to the captured command itself would pile up
        // the states; this way "hide", "left" becomes "hide", "left", "True" every time.
        Command sent = command;
        sent.push_back(BoolText(on));
        Action(on, sent);
    });
}

void DebugTamboriumStatus::BuildPotToggles()
{
    const Ref<Node> content(potHideScrollRect->Content()->GetNode());
    const auto make = [&](const std::string& label) {
        const Ref<Toggle> toggle = Instantiate(toggleTemplate, content);
        toggle->GetNode().SetActive(true);
        // Everything starts as shown. Setting the toggle silently keeps the building of the list
        // from sending commands.
        toggle->SetIsOnWithoutNotify(true);
        toggle->GetNode().FindDescendant("Label")->Get<Text>()->SetText(label);
        return toggle;
    };
    const Ref<Toggle> all = make("All");
    // One command covers all types, and the single toggles then follow silently; with notification
    // each of them would send a command of its own. Switching a single toggle leaves "All" as it
    // is.
    all->OnValueChanged(this, [this](bool on) {
        Action(on, {"pothide", "all", BoolText(on)});
        for (const Ref<Toggle>& toggle : potItemToggles)
            toggle->SetIsOnWithoutNotify(on);
    });
    const auto* types = ::item_type_enum::ItemType_descriptor();
    for (int index = 0; index < types->value_count(); ++index) {
        const auto* type = types->value(index);
        // Both ends belong to the range: 400 and 499 are taken, 399 and 500 are not.
        if (type->number() < FirstIslandItemType || type->number() > LastIslandItemType)
            continue;
        const Ref<Toggle> toggle = make(type->name());
        WireToggle(*toggle, {"pothide", type->name()});
        potItemToggles.push_back(toggle);
    }
    // Hidden after the copies are made; each copy was switched on by itself and stays visible.
    toggleTemplate->GetNode().SetActive(false);
}

void DebugTamboriumStatus::BuildDropdowns()
{
    const auto* types = ::animation_type_enum::AnimationType_descriptor();
    for (int index = 0; index < types->value_count(); ++index)
        animationTypes.push_back(types->value(index)->name());
    // The heading takes place 0 and moves each animation one place down, which SingleIndex has to
    // undo.
    const auto withHeading = [this](std::string heading) {
        std::vector<std::string> options{std::move(heading)};
        options.insert(options.end(), animationTypes.begin(), animationTypes.end());
        return options;
    };
    singleLeftAnimDropdown->SetOptions(withHeading("LeftAnim"));
    singleRightAnimDropdown->SetOptions(withHeading("RightAnim"));
    pairAnimDropdown->SetOptions(PairOptions(animationTypes));
}

std::vector<std::string> DebugTamboriumStatus::PairOptions(const std::vector<std::string>& animationNames)
{
    std::vector<std::string> options{"Pair Anim"};
    for (const std::string& name : animationNames) {
        // Takes the names that start with "DUO" and end in A or B, and cuts off that letter.
        // "DUO_HUG_A" and "DUO_HUG_B" both become "DUO_HUG_", which the search below lets in once.
        if (!name.starts_with("DUO") || !(name.ends_with('A') || name.ends_with('B')))
            continue;
        std::string pair = name.substr(0, name.size() - 1);
        if (std::ranges::find(options, pair) == options.end())
            options.push_back(std::move(pair));
    }
    return options;
}

void DebugTamboriumStatus::Setup(Callback<void(const Command&)> given)
{
    action = std::move(given);
}

void DebugTamboriumStatus::Action(bool on, const Command& command)
{
    if (!action)
        return;
    // Commands other than focus pass even when the toggle went off, since their last word carries
    // the state. When the focus moves from left to right, the left toggle's going off sends
    // nothing as long as the right one is on.
    if (on || command.empty() || command.front() != "focus") {
        action(command);
        return;
    }
    // A focus that goes off leaves the stage focused on whichever is still on, or on nothing.
    if (!bothFocusToggle->IsOn() && !leftFocusToggle->IsOn() && !rightFocusToggle->IsOn())
        action({"focus", "off"});
}

// Turns a dropdown position into a place in animationTypes: position 3 gives index 2. The clamp
// keeps the heading's -1 from being used as an index.
int DebugTamboriumStatus::SingleIndex(const Dropdown& dropdown) const
{
    // The heading and the first animation both stand for the first.
    return std::clamp(dropdown.Value() - 1, 0, static_cast<int>(animationTypes.size()) - 1);
}

Task<> DebugTamboriumStatus::Play()
{
    const Ref<Node> panel = GetNode().FindDescendant("Panel");
    panel->SetActive(false);
    // Goes out before the delay, so the stage has that time between the stop and the new
    // animation.
    Action(true, {"care_stop"});
    if (singleAnimToggle->IsOn()) {
        // The names are read before the wait, so what plays is what was chosen at the press.
        const std::string left = animationTypes[SingleIndex(*singleLeftAnimDropdown)];
        const std::string right = animationTypes[SingleIndex(*singleRightAnimDropdown)];
        co_await DelayMilliseconds(PlayDelayMilliseconds, Lifetime());
        Action(true, {"single_anim", left, right});
    } else if (pairAnimToggle->IsOn()) {
        // The option is a name without its last letter and serves as a prefix: "DUO_HUG_" finds
        // "DUO_HUG_A" and "DUO_HUG_B", sent in the order of the enum.
        const std::string chosen = pairAnimDropdown->Options().at(pairAnimDropdown->Value());
        std::vector<std::string> matching;
        std::ranges::copy_if(animationTypes, std::back_inserter(matching),
                             [&](const std::string& name) { return name.starts_with(chosen); });
        co_await DelayMilliseconds(PlayDelayMilliseconds, Lifetime());
        // The heading matches nothing: without a pair there is nothing to play.
        if (matching.size() >= 2)
            Action(true, {"pair_anim", matching[0], matching[1]});
    }
    // Reached also when neither mode is on or no pair was found, since the panel is hidden by then
    // and this button brings it back.
    backgroundButton->GetNode().SetActive(true);
}

void DebugTamboriumStatus::Stop()
{
    GetNode().FindDescendant("Panel")->SetActive(true);
    backgroundButton->GetNode().SetActive(false);
    // Pause may have left the time standing, and the scale is global, so it is set running again
    // before the reset.
    Time::SetScale(1);
    Action(true, {"reset"});
}

void DebugTamboriumStatus::Pause()
{
    // No earlier scale is remembered: anything above 0 becomes 0, and 0 becomes 1.
    Time::SetScale(Time::Scale() > 0 ? 0 : 1);
}

void DebugTamboriumStatus::UpdateColor(std::string code)
{
    // Codes are accepted with or without the sign: "ff8800" and "#ff8800" send the same command.
    if (!code.starts_with('#'))
        code.insert(code.begin(), '#');
    Action(true, {"color", code});
}

void DebugTamboriumStatus::UpdateColor()
{
    UpdateColor(ColorCode(colorRInput->GetText(), colorGInput->GetText(), colorBInput->GetText()));
}

std::string DebugTamboriumStatus::ColorCode(std::string_view red, std::string_view green, std::string_view blue)
{
    const auto channel = [](std::string_view text) {
        // Text that is no number or lies outside 0 to 255 counts as 0 and is not cut to the
        // nearest end. "255", "128" and "abc" give "#FF8000", and "300" gives 00.
        const std::optional<int> value = ParseInt(text);
        return value && *value >= 0 && *value <= 255 ? *value : 0;
    };
    // Holds the sign, six digits and the closing zero. The range check above keeps each channel to
    // two digits, so the code fits exactly.
    char code[8];
    std::snprintf(code, sizeof code, "#%02X%02X%02X", channel(red), channel(green), channel(blue));
    return code;
}

Task<> DebugTamboriumStatus::Save()
{
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        co_return;
    const auto texture = Make<RenderTexture>(Screen::Width, Screen::Height);
    // Remembered so that the camera gets its own colour back after the picture.
    const Color background = camera->BackgroundColor();
    camera->SetBackgroundColor(Color::Black());
    camera->SetTarget(texture);
    saveButton->GetNode().SetActive(false);
    pauseButton->GetNode().SetActive(false);
    co_await DelayFrames(RenderFrames);
    // Read while the camera still draws into the texture, before the target is given back.
    Bitmap picture = texture->Read();
    if (saveButton) {
        saveButton->GetNode().SetActive(true);
        pauseButton->GetNode().SetActive(true);
    }
    // The camera can go away during the wait. If it is still there it must be given back its
    // colour and the screen, or it would go on drawing into the texture.
    if (camera) {
        camera->SetBackgroundColor(background);
        camera->SetTarget(nullptr);
    }
    // Drawn over opaque black: the stored alpha is the transparency, and the colours were multiplied by the opacity.
    picture.InvertAlpha();
    // Must follow the inversion, because the colours are divided by the opacity, which is only
    // right from then on. At an opacity of one half a stored 100 becomes 200.
    picture.Unpremultiply();
    const Files::Path path = Files::FolderPath(Files::Folder::Data) / "ScreenShots" /
                             ("ss_" + DateTime::LocalNow().Format("yyyyMMddHHmmss") + ".png");
    // The button lets this task run on its own, so no caller is there to catch a failure; encoding
    // and writing errors end as a warning in the log.
    try {
        Files::Write(path, picture.EncodePng());
    } catch (const std::exception& error) {
        Log::Warning("The picture could not be written to {0}: {1}", path.string(), error.what());
    }
}

} // namespace Verant::Pomlet
