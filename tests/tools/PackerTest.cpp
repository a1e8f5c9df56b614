/*
 * Checks how content files are gathered into named bundles with dependencies. Each test writes
 * small files below its temporary folder, in `written` or `made`, and builds a content tree over
 * those two. It then compares the bundles, the text of copied files or an error's message with
 * what the rules in `_bundles.xml` lead to.
 */
#include "engine/core/Strings.h"
#include "packer/ContentTree.h"
#include "support/EngineTest.h"

namespace Packer {
namespace {

using namespace Engine;
using namespace testing;

struct PackerTest : EngineTest {
    void Write(std::string_view path, std::string_view text = "x")
    {
        Files::Write(TemporaryFolder() / path, text, Files::WriteMode::Cache);
    }

    // Built anew at each call, so that a test can write a file between two calls and compare the
    // trees.
    ContentTree Tree() { return ContentTree(std::vector{TemporaryFolder() / "written", TemporaryFolder() / "made"}); }

    /// Each bundle as "name: files < dependencies".
    std::vector<std::string> Summary()
    {
        std::vector<std::string> lines;
        for (const BundleContent& bundle : Tree().CollectBundles()) {
            std::string& line = lines.emplace_back(bundle.name + ":");
            for (const auto& [path, bytes] : bundle.files)
                line += " " + path;
            for (const std::string& dependency : bundle.dependencies)
                line += " < " + dependency;
        }
        return lines;
    }
};

TEST_F(PackerTest, FoldersAndSingleFilesBecomeBundles)
{
    Write("written/items/_bundles.xml", R"(<Bundles><Single files="*/*"/><Depend bundles="*/*" on="/Rig"/></Bundles>)");
    for (const char* path : {"written/Rig/Body.xml", "written/Rig/Clips/Walk.anim", "written/Rig/_draft.svg",
                             "written/README.md", "written/items/1/Hat.xml", "written/items/1/Hat.svg",
                             "written/items/1/Hat.sound", "made/items/1/Hat.flac", "written/items/1/Coat/Coat.xml"})
        Write(path);

    // Hat's files join by name across both folders, bundle names turn to small letters, and
    // _draft.svg and README.md land in no bundle.
    EXPECT_THAT(Summary(), ElementsAre("items/1/coat: Coat.xml < rig", "items/1/hat: Hat.flac Hat.svg Hat.xml < rig",
                                       "rig: Body.xml Clips/Walk.anim"));
}

TEST_F(PackerTest, CopiesAreFramedAndGiveWayToWrittenFiles)
{
    // `$1` and `$2` stand for what the two stars matched: items/1/hat.svg goes to
    // thumbs/1/hat_l.svg.
    Write("written/_bundles.xml",
          R"(<Bundles><Copy from="items/*/*.svg" to="thumbs/$1/$2_l.svg" frame="_frame.svg"/></Bundles>)");
    Write("written/_frame.svg", "<svg id='$2'><g>$content</g></svg>");
    // Only `<path/>` takes the place of `$content`: the declaration, the comment and the outer svg
    // tag are dropped.
    Write("written/items/1/hat.svg", "<?xml version='1.0'?><!-- A hat. --><svg width='9'><path/></svg>\n");
    Write("written/items/1/cap.svg", "<svg><rect/></svg>");
    Write("written/thumbs/1/cap_l.svg", "drawn by hand");

    EXPECT_THAT(
        Tree().CollectBundles().back().files,
        ElementsAre(Pair("cap_l.svg", "drawn by hand"), Pair("hat_l.svg", "<svg id='hat'><g><path/></g></svg>")));
}

TEST_F(PackerTest, MistakesAreNamedAndEveryEditChangesTheFingerprint)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Bundles>\n<Singel files='*'/></Bundles>", "_bundles.xml:2: <Singel> is not a rule"},
        {"<Bundles><Copy from='*'/></Bundles>", "needs the attribute to"},
        {"<Bundles><Single files='*' on='x'/></Bundles>", "has no attribute on"},
        {"<Bundles/>", "loose.svg is in no bundle"},
    };
    Write("written/loose.svg");
    for (const auto& [rules, message] : cases) {
        // Taken with the previous case's mistaken rules still in place, so a fingerprint must not
        // throw on them. Neighbouring cases need different texts.
        const std::string before = Tree().Fingerprint();
        Write("written/_bundles.xml", rules);
        EXPECT_NE(Tree().Fingerprint(), before);
        EXPECT_THAT([&] { Summary(); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
}

} // namespace
} // namespace Packer
