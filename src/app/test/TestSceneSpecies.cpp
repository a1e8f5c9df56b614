/*
 * Turns bundle names and the player's creatures into the buttons of the developer scenes' lists,
 * and keeps track of which lists are open. AddSpecies asks Owned which species to tint, and a
 * press goes to PressSpecies, which may open a second list through OpenOwn before it builds. Open
 * files a title first in `opening` and then in `lists`, so the same title is not opened twice at
 * once. `lists` holds its dialogs weakly: one that has gone is no longer found, and its title can
 * be opened again.
 */
#include "app/test/TestSceneSpecies.h"

#include "app/core/scene/AbstractScene.h"
#include "app/debug/DebugDialog.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "master/pomlet_master.pb.h"

#include <algorithm>
#include <regex>

namespace Verant::Pomlet {

std::vector<std::string> TestSceneSpecies::FromBundleNames(const std::vector<std::string>& names)
{
    // The character classes of std::regex are ASCII's, as the bundles' names are.
    static const std::regex shape(R"(^pomlet/\d{3}-\w-\d{3}$)");
    std::vector<std::string> species;
    for (const std::string& name : names) {
        // The whole name has to match, so "pomlet/001-a-002" gives "001-a-002", while the same
        // name with anything after it is passed over.
        if (std::regex_match(name, shape))
            species.push_back(name.substr(BundleKey.size()));
    }
    return species;
}

std::vector<std::string> TestSceneSpecies::Owned(const std::vector<Ref<PomletProperty>>& pomlets)
{
    std::vector<std::string> owned;
    for (const Ref<PomletProperty>& pomlet : pomlets) {
        // Searching what was already gathered keeps the order of first appearance: species A, B, A
        // give A, B. Null entries are skipped.
        if (pomlet && std::ranges::find(owned, pomlet->PomletId()) == owned.end())
            owned.push_back(pomlet->PomletId());
    }
    return owned;
}

BodyColors TestSceneSpecies::ToBodyColors(const std::vector<Color>& colors)
{
    BodyColors body{Color::White(), Color::White(), Color::White()};
    // Bounded by both sizes: two colours leave the third white, and a fourth is ignored.
    for (std::size_t index = 0; index < body.size() && index < colors.size(); ++index)
        body[index] = colors[index];
    return body;
}

void TestSceneSpecies::AddSpeciesButtons(DebugDialog& dialog, const std::vector<std::string>& species,
                                         const std::vector<std::string>& owned, Owner owner,
                                         Callback<void(std::string, bool)> onPress)
{
    for (const std::string& id : species) {
        // Ownership is settled while the list is filled and kept in the button, so the tint and
        // the press agree even if the player's creatures change later.
        const bool isOwned = std::ranges::find(owned, id) != owned.end();
        dialog.AddButton(id, id, {owner, [onPress, id, isOwned] { onPress(id, isOwned); }},
                         isOwned ? OwnedColor : Color{0, 0, 0, 0});
    }
}

std::string TestSceneSpecies::OwnListTitle(const MasterHandler& master, const std::string& pomletId)
{
    const Ref<const ::master::ClientPomletMaster> species = master.Pomlet().GetOrDefault(pomletId);
    // An id that the master data lacks gives just "my". The title is also the key by which Open
    // tells lists apart.
    return "my" + (species ? species->name() : std::string());
}

Task<Ref<DebugDialog>> TestSceneLists::Open(Ref<DebugDialog> parent, std::string title)
{
    if (Find(title) || opening.contains(title) || !parent)
        co_return nullptr;
    // Marked before the wait, because a second press can arrive while the dialog is still being
    // made and Find cannot see it yet.
    opening.insert(title);
    const Ref<DebugDialog> dialog = co_await parent->CreateNewDialog(title);
    // Taken out even when no dialog came back, so that a later press can try again.
    opening.erase(title);
    if (dialog)
        lists[title] = dialog;
    co_return dialog;
}

Ref<DebugDialog> TestSceneLists::Find(std::string_view title) const
{
    const auto open = lists.find(title);
    return open != lists.end() ? open->second.Lock() : nullptr;
}

Task<Ref<DebugDialog>> TestSceneLists::OpenOwn(Ref<DebugDialog> parent, std::string title, std::string pomletId,
                                               std::vector<Ref<PomletProperty>> pomlets, Build build)
{
    const Ref<DebugDialog> dialog = co_await Open(std::move(parent), std::move(title));
    // None also when the list is already open, which keeps its buttons from being added twice.
    if (!dialog)
        co_return nullptr;
    for (const Ref<PomletProperty>& own : pomlets) {
        if (own->PomletId() == pomletId)
            dialog->AddButton(own->PomletUid(), own->Name(),
                              {this, [build, pomletId, uid = own->PomletUid()] { build(pomletId, uid); }});
    }
    co_return dialog;
}

void TestSceneLists::AddSpecies(DebugDialog& dialog, AbstractScene& scene, const std::vector<std::string>& species,
                                const BuildSpecies& build)
{
    TestSceneSpecies::AddSpeciesButtons(
        dialog, species, TestSceneSpecies::Owned(scene.UserModel().Account().PomletPropertyList()), this,
        {this, [this, shown = Weak<AbstractScene>(&scene), build](std::string id, bool owned) {
             // The press holds the scene weakly, so an open list does not keep the scene alive.
             // The task is left to run by itself, as the callback cannot wait for it.
             PressSpecies(shown, std::move(id), owned, build).Forget();
         }});
}

Task<> TestSceneLists::PressSpecies(Weak<AbstractScene> scene, std::string pomletId, bool owned, BuildSpecies build)
{
    const Ref<AbstractScene> shown = scene.Lock();
    if (!shown)
        co_return;
    // The wait ends when the second list has opened, not when a creature is chosen from it, so the
    // build below follows straight away. If that list is already open, OpenOwn returns at once and
    // the build still runs.
    if (owned)
        co_await OpenOwn(Find(TestSceneSpecies::SpeciesListTitle),
                         TestSceneSpecies::OwnListTitle(shown->Master(), pomletId), pomletId,
                         shown->UserModel().Account().PomletPropertyList(),
                         {this, [build](std::string id, std::string uid) { build(std::move(id), std::move(uid)); }});
    build(std::move(pomletId), std::nullopt);
}

void TestSceneLists::CloseAll()
{
    for (auto& [title, list] : lists)
        if (const Ref<DebugDialog> dialog = list.Lock())
            dialog->Close();
    lists.clear();
}

} // namespace Verant::Pomlet
