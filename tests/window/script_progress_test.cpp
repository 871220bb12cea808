// Following a script run in the window through the runner's result lines.
#include "app/window/script_progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ScriptProgress, CountsTheScriptsLinesAndTheirVerdicts) {
    std::ostringstream shown;
    // The 3 is the number of results the script should give, so finished() stays false after the
    // first line and turns true at the third.
    ScriptProgress progress(shown, 3);
    std::ostream out(&progress);
    out << R"({"line":1,"do":"wait","ok":true})" << std::endl;
    EXPECT_EQ(progress.done(), 1u);
    EXPECT_FALSE(progress.finished());
    // The verdict must come from the line's own ok field; the same words inside a text value must
    // leave failed() false.
    out << R"({"line":2,"do":"log","ok":true,"text":"\"ok\":false in a text is no verdict"})"
        << "\n";
    EXPECT_FALSE(progress.failed());
    out << R"({"line":3,"do":"expect","ok":false,"error":"expected 1, got 2"})"
        << "\n";
    EXPECT_TRUE(progress.finished());
    EXPECT_TRUE(progress.failed());
    EXPECT_EQ(shown.str().find(R"({"line":1,"do":"wait","ok":true})"), 0u) << "lines pass through";
}

TEST(ScriptProgress, ALineThatIsNoResultCountsAsFailed) {
    std::ostringstream shown;
    ScriptProgress progress(shown, 1);
    std::ostream out(&progress);
    // Output that carries no verdict has to fail the script, or a broken run could pass for a good
    // one.
    out << "garbage\n";
    EXPECT_TRUE(progress.failed());
}

TEST(ScriptProgress, MutedAfterTheScriptNothingPassesOrCounts) {
    std::ostringstream shown;
    ScriptProgress progress(shown, 1);
    std::ostream out(&progress);
    out << R"({"line":1,"do":"wait","ok":true})"
        << "\n";
    progress.mute();
    // This line would fail the script if it counted, and the exact match on shown below proves it
    // was dropped there too.
    out << R"({"line":2,"do":"frames","ok":false,"error":"the game was ended in the window"})"
        << "\n";
    EXPECT_FALSE(progress.failed());
    EXPECT_EQ(shown.str(), "{\"line\":1,\"do\":\"wait\",\"ok\":true}\n");
}

} // namespace
