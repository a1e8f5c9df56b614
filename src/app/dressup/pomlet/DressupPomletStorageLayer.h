#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/dressup/pomlet/PomletStorageSort.h"
#include "engine/core/Color.h"

#include <functional>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Trellis {
class LayoutGroupGrid;
} // namespace Trellis

namespace Verant::Pomlet {

class PomletMasterRepository;
class PomletProperty;
class Q7Button;
class Q7Image;
class Q7RawImage;
class Q7Toggle;

/// One creature of the picker: its picture and name, a frame for the one being dressed, and, when items are taken
/// off, a check box. The grid shows a cell again for another creature as the player scrolls.
class DressupPomletStorageListLayoutItem final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `checkable` for a take-off; `onCheck` may refuse a check, which is then undone.
    void Setup(Ref<PomletProperty> pomlet, bool yami, bool selected, bool checkable, Callback<> onTap,
               Callback<bool(bool)> onCheck);
    /// Redraws the box as checked, free or refused.
    void ShowCheck(bool on, bool canSelect);
    const Ref<PomletProperty>& Pomlet() const { return pomlet; }

private:
    Ref<Q7Button> selectButton;
    Ref<Engine::Text> pomletName;
    Ref<Node> selectFrame;
    Ref<Q7RawImage> thumbnail;
    Ref<Q7Image> defaultThumbnail;
    Ref<Q7Toggle> checkbox;
    Ref<Node> checkboxOnBg;
    Ref<Node> checkboxOffBg;
    Ref<Node> checkboxDisable;
    Ref<Node> bgYamiObject;
    Ref<Node> stayingIcon;
    Ref<PomletProperty> pomlet;
    Callback<> onTap;
    Callback<bool(bool)> onCheck;
    bool checkable = false;
    bool wired = false;
    /// The template's colour of a name, for a named creature after an unnamed one.
    Engine::Color nameColor;
    /// Counts the creatures shown, so that a picture that comes late for an earlier one is dropped.
    int shown = 0;
};

/// The picker of creatures, in two modes: choose one from the storage cages to dress (it closes at the tap), or
/// check up to five of those that wear an item, which then give it up.
class DressupPomletStorageLayer final : public ScalePopupLayer {
public:
    enum class Type { Storage = 0, TakeOff = 1 };
    using PomletProperties = std::vector<Ref<PomletProperty>>;

    void Describe(Fields& fields) override;

    void SetupForStorage(PomletProperties source, Callback<void(Ref<PomletProperty>)> onSelectStoragePomlet,
                         Callback<> onClickSortButton, const std::string& selectedPomletUid, bool isOnFilter,
                         int storagePomletCount, const PomletMasterRepository& species);
    void SetupForTakeOff(PomletProperties source, Callback<void(const PomletProperties&)> onSelectPomletList,
                         Callback<bool(int)> onSelectTakeOffPomlet, Callback<bool(int)> canSelectTakeOffPomlet,
                         const PomletMasterRepository& species);

    void SetSortName(StorageDefine::SortType type);
    void SetFilterOn(bool on);
    void UpdatePomletIndicatorText(bool isOnFilter, int filteredCount, int storedCount);
    void UpdateList(PomletProperties source);
    void UpdateSubmitButton(bool interactable);
    void ShowSubmitButton(bool shown);
    Type OperationType() const { return operationType; }
    int CheckedCount() const;

protected:
private:
    struct Row {
        Ref<PomletProperty> pomlet;
        bool yami = false;
        bool isOn = false;
    };

    void SetSpecies(const PomletMasterRepository& species);
    void Rebuild();
    void ShowCell(DressupPomletStorageListLayoutItem& cell, int index);
    bool OnCheckChanged(std::size_t index, bool on);
    void UpdateTakeOffIndicator();
    void Submit();

    Ref<Trellis::LayoutGroupGrid> layout;
    Ref<Node> gridFrame;
    Ref<DressupPomletStorageListLayoutItem> cellTemplate;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> descriptionText;
    Ref<Engine::Text> indicatorText;
    Ref<Q7Button> sortButton;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> submitButton;
    Ref<Engine::Text> sortName;
    Ref<Node> filterOnObject;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;

    Type operationType = Type::Storage;
    std::vector<Row> rows;
    bool bound = false;
    std::string selectedPomletUid;
    std::function<bool(const std::string&)> isYami;
    Callback<void(Ref<PomletProperty>)> onSelectStoragePomlet;
    Callback<void(const PomletProperties&)> onSelectPomletList;
    Callback<bool(int)> onSelectTakeOffPomlet;
    Callback<bool(int)> canSelectTakeOffPomlet;
};

} // namespace Verant::Pomlet
