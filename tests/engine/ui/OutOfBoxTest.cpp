#include "support/OutOfBox.h"
#include "support/UiTest.h"

#include "engine/core/Strings.h"

namespace Engine {

namespace {

using OutOfBoxTest = UiTest;

/// Two lines of words at the width of the cards below.
constexpr const char* TwoLines = "text='Words that take two lines in a card as narrow as this one is.'";

std::string Card(std::string_view height, std::string_view inside)
{
    return Format("<Stack width='300' height='{0}' fill='#FFF' padding='10'>{1}</Stack>", height, inside);
}

} // namespace

// What stands out of its box is named; what the box moves, cuts short on purpose or hides is not.
TEST_F(OutOfBoxTest, NamesWhatStandsOutOfItsBoxAndNothingElse)
{
    // In a column, which gives the words the height that they ask for.
    const std::string words =
        Format("<Column anchor='top'><Text {0} fontSize='24' align='topLeft'/></Column>", TwoLines);
    const std::string button = "<Button width='80' height='40' fill='#C19C54' anchor='{0}' offset='{1}'/>";
    const std::pair<std::string, const char*> cases[] = {
        {Card("120", words), ""},
        {Card("50", words), "runs out of"},
        {Card("50", "<Stack anchor='fill' clip='true'>" + words + "</Stack>"), "is cut by the edge"},
        {Card("50", "<Scroll anchor='fill' axis='y'>" + words + "</Scroll>"), ""},
        {Card("50", Format("<Text {0} fontSize='24' maxLines='1' overflow='ellipsis'/>", TwoLines)), ""},
        {Card("50", Format("<Text {0} fontSize='24' height='30'/>", TwoLines)), "runs out of its own box"},
        // Lines beyond those that the style allows are held back, and the last one shown ends in "…"; the lines that
        // it allows still run out of a box too low for them.
        {Card("50", Format("<Text {0} fontSize='24' height='30' maxLines='1'/>", TwoLines)), ""},
        {Card("50", Format("<Text {0} fontSize='24' height='30' maxLines='2'/>", TwoLines)), "runs out of its own box"},
        {Card("50", Format("<Text {0} fontSize='24' active='false'/>", TwoLines)), ""},
        {Card("50", "<CanvasGroup alpha='0'>" + words + "</CanvasGroup>"), ""},
        // A page of a carousel that lies wholly outside the clip is not shown.
        {Card("50", "<Stack anchor='fill' clip='true'><Text text='Next page' anchor='left' offset='400 0'/></Stack>"),
         ""},
        // A badge that its template sets over the card's edge, and a sparkle larger than the card, stand there on
        // purpose; a label that its offset moves within the card but whose words run on past it does not.
        {Card("120", "<Text text='1st!' anchor='top' offset='0 40'/>"), ""},
        {Card("120", "<Text text='✨' fontSize='200' anchor='center'/>"), ""},
        {Card("120",
              "<Text text='A label far too long for this card' wrap='false' anchor='top-left' offset='10 -10'/>"),
         "runs out of"},
        {Card("120", Format(button, "right", "30 0")), "the button"},
        {Card("120", Format(button, "top-right", "30 20")), ""},
        {Card("120", Format(button, "left", "20 0")), ""},
        // A label that may shrink keeps a line that it breaks itself where it fits at its smallest size.
        {Card("120", "<Text text='A line of words that is too wide\\nand one more' fontSize='24' minFontSize='16'/>"),
         "breaks it"},
        {Card("120", "<Text text='A line of words\\nand one more' fontSize='24' minFontSize='16'/>"), ""},
    };
    for (const auto& [xml, fault] : cases) {
        SCOPED_TRACE(xml);
        // A card as large as it asks to be.
        const std::vector<std::string> faults = FindOutOfBox(*Show("<Stack align='start'>" + xml + "</Stack>"));
        if (*fault == '\0')
            EXPECT_TRUE(faults.empty()) << Join(faults, "; ");
        else
            EXPECT_TRUE(faults.size() == 1 && Contains(faults.front(), fault)) << Join(faults, "; ");
    }
}

} // namespace Engine
