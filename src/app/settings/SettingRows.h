#pragma once

#include "app/settings/SettingLayer.h"
#include "app/ui/widgets/MenuRows.h"

#include <optional>
#include <span>
#include <string_view>

namespace Verant::Pomlet {

class SettingHandler;

/// Whether a menu of one kind shows a row: always, only when the device holds an account, or never.
enum class SettingShown { No, Yes, WithAccount };

/// One row of the settings menu, from top to bottom: an entry, with its look, the menus that show it and what a tap
/// runs, or a gap between groups of entries. Adding an entry to the menu is adding a row here.
struct SettingRow {
    /// Empty for a gap.
    std::optional<SettingLayer::Type> type;
    /// The button's node, which tests and links find it by, the Material icon on the disc, the disc's theme colour and
    /// the label; a gap has only its node's name.
    MenuRowLook look;
    SettingShown title;
    SettingShown setting;
    SettingShown other;
    /// What a tap on the entry runs.
    void (*run)(SettingHandler& handler);

    SettingShown ShownIn(SettingLayer::Kind kind) const;
};

/// Every row of the menu, in the order it shows them.
std::span<const SettingRow> SettingRows();
/// The row of an entry; every entry has one.
const SettingRow& SettingRowOf(SettingLayer::Type type);

} // namespace Verant::Pomlet
