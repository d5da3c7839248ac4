// The layer check on small trees written to a temporary folder: what passes and how each fault reads.

#include "tools/layers/LayerCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempPath.h"

namespace layers {
namespace {

namespace fs = std::filesystem;

// The path is relative to the tree's root, and its leading folders decide the layer. The text
// spells out its line breaks because the faults quote line numbers.
struct SourceFile {
    std::string path;
    std::string text;
};

// The faults are compared whole and in order, so a case pins both wording and sorting; an empty
// list means the tree must pass.
struct TreeCase {
    const char* name;
    std::vector<SourceFile> files;
    std::vector<std::string> faults;
};

// A fresh tree for each case, removed again at the end.
class Tree {
public:
    // The path differs between processes but not between cases, so two Trees must not be alive at
    // once in one process. Clearing the folder first drops whatever an earlier run with the same
    // process id left there.
    explicit Tree(const std::vector<SourceFile>& files) : root(testsupport::UniqueTempPath("qelvo_layers_tree")) {
        fs::remove_all(root);
        for (const SourceFile& file : files) {
            // An ofstream does not create missing folders, so they come first. The unnamed stream
            // closes at the end of its statement, which puts the text on disk before Faults reads
            // it.
            fs::create_directories((root / file.path).parent_path());
            std::ofstream(root / file.path) << file.text;
        }
    }
    ~Tree() { fs::remove_all(root); }
    std::vector<std::string> Faults() const { return FindLayerFaults(IncludeGraph::Read(root, LayerOrder::TopFolders())); }

private:
    fs::path root;
};

const std::vector<TreeCase> kCases = {
    {"a downward include passes",
     {{"board/Brick.h", "#pragma once\n#include \"core/tables/Table.h\"\n#include \"platform/log/Log.h\"\n"},
      {"app/main.cpp", "#include \"ui/Screen.h\"\n#include \"play/Game.h\"\n"}},
     {}},
    {"an upward include is told with its file and line",
     {{"board/Brick.h", "#pragma once\n\n#include \"play/PooledRef.h\"  // the pool\n"},
      {"core/Table.cpp", "  #  include \"services/Ads.h\"\n"}},
     {"board/Brick.h:3 includes play/PooledRef.h (layer play above layer board)",
      "core/Table.cpp:1 includes services/Ads.h (layer services above layer core)"}},
    {"an include written from the including folder is read from there",
     {{"board/Brick.h", "#include \"../play/Game.h\"\n#include \"Item.h\"\n"}, {"board/Item.h", ""}},
     {"board/Brick.h:1 includes play/Game.h (layer play above layer board)"}},
    {"a same-layer include passes",
     {{"ball/Ball.cpp", "#include \"ball/Ball.h\"\n#include \"Volley.h\"\n"},
      {"ball/Ball.h", ""},
      {"ball/Volley.h", ""},
      {"tools/stagegen/Gen.cpp", "#include \"app/Options.h\"\n#include \"editor/Model.h\"\n"}},
     {}},
    {"tests may include their folder, lower layers and the test support",
     {{"tests/board/BrickTest.cpp",
       "#include \"board/Brick.h\"\n#include \"core/Table.h\"\n#include \"tests/support/TempPath.h\"\n#include \"play/Game.h\"\n"},
      {"tests/ui/ArtTest.cpp", "#include \"tests/platform/render/RenderFixture.h\"\n#include \"ui/art/GameArt.h\"\n"},
      {"bench/stage/StageBench.cpp", "#include \"play/Game.h\"\n#include \"app/Run.h\"\n"}},
     {"tests/board/BrickTest.cpp:4 includes play/Game.h (layer play above layer board)"}},
    {"nothing outside the benchmarks may use them",
     {{"core/Clock.cpp", "#include \"bench/Timer.h\"\n"}},
     {"core/Clock.cpp:1 includes bench/Timer.h (layer bench above layer core)"}},
    {"platform kinds that include each other are a cycle",
     {{"platform/engine/Engine.h", "#include \"platform/input/Input.h\"\n#include \"platform/log/Log.h\"\n"},
      {"platform/input/Input.h", "#include \"platform/log/Log.h\"\n#include \"platform/engine/Math.h\"\n"},
      {"platform/input/Script.h", "#include \"platform/engine/Time.h\"\n"},
      {"platform/log/Log.h", ""}},
     {"platform kinds in a cycle: engine, input (platform/engine/Engine.h:1 includes platform/input/Input.h; "
      "platform/input/Input.h:2 includes platform/engine/Math.h)"}},
    {"a longer loop of kinds is one cycle",
     {{"platform/render/Canvas.h", "#include \"platform/ui/Widget.h\"\n"},
      {"platform/ui/Widget.h", "#include \"platform/text/Label.h\"\n"},
      {"platform/text/Label.h", "#include \"platform/render/Font.h\"\n"},
      {"platform/audio/Clip.h", "#include \"platform/render/Canvas.h\"\n"}},
     {"platform kinds in a cycle: render, text, ui (platform/render/Canvas.h:1 includes platform/ui/Widget.h; "
      "platform/text/Label.h:1 includes platform/render/Font.h; platform/ui/Widget.h:1 includes platform/text/Label.h)"}},
    {"includes of other libraries are not read",
     {{"board/Brick.h", "#include <play/Game.h>\n#include \"SDL.h\"\n#include \"gtest/gtest.h\"\n"},
      {"platform/input/Input.h", "#include <platform/engine/Engine.h>\n"},
      {"platform/engine/Engine.h", "#include \"platform/input/Input.h\"\n"},
      {"build/generated/Config.h", "#include \"app/Main.h\"\n"}},
     {}},
};

TEST(LayerCheckTest, TellsEveryUpwardIncludeAndEveryLoopOfPlatformKinds) {
    for (const TreeCase& tree : kCases) {
        SCOPED_TRACE(tree.name);
        // The temporary Tree lives until the end of this statement, so its files exist while
        // Faults reads them and are gone before the next case writes to the same path.
        EXPECT_EQ(Tree(tree.files).Faults(), tree.faults);
    }
}

TEST(LayerCheckTest, ReadsOnlyQuotedIncludeLines) {
    const auto found = QuotedIncludes("#include \"a.h\"\n// #include \"b.h\"\n#include <c.h>\n\t# include \"d/e.h\" // why\n#define X \"f.h\"\n#include \"g.h");
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (std::pair<int, std::string>{1, "a.h"}));
    EXPECT_EQ(found[1], (std::pair<int, std::string>{4, "d/e.h"}));
}

}  // namespace
}  // namespace layers
