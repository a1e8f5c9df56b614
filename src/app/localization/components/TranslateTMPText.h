#pragma once

#include "app/Prelude.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

/// A label that shows an entry of the string tables with one number in it, and follows a change of language while it
/// is enabled: `<TranslateTMPText tableEntry="あと{0}回" argument="3" isEmptyInactive="true"/>`. An entry that the
/// tables lack shows nothing.
class TranslateTMPText final : public Text {
public:
    void Describe(Fields& fields) override;

    /// Shows another entry. There is one table, so `table` only names it.
    void SetReference(const std::string& table, std::string entry);
    void SetArgument(int value);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void UpdateString(const std::string& value);
    void Show(std::string text);

    std::string tableEntry;
    int argument = 0;
    /// Hides the node while its text is empty.
    bool isEmptyInactive = false;
    Subscription languageChange;
};

} // namespace Verant::Pomlet
