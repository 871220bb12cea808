/*
 * Hands addresses to openers built around plain command-line programs, so each result shows up as
 * a file on disk or an error text. One test looks for the file that touch was told to make; the
 * other looks for the reason open gives when it returns false.
 */
#include "engine/platform/system_url_opener.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// The address reaches the opener as one argument, never through a shell:
// `touch` given "x;y $(z)" makes exactly that file.
TEST(SystemUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("salon-opener-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path odd = dir / "x;y $(touch z)";
    {
        engine::SystemUrlOpener opener("touch");
        std::string error;
        EXPECT_TRUE(opener.open(odd.string(), &error)) << error;
    } // waits for the opener to end
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(dir / "z")) << "nothing ran the address as a command";
    std::filesystem::remove_all(dir);
}

TEST(SystemUrlOpener, SaysWhyWhenNothingCanOpenThePage) {
    struct Case {
        const char* program;
        const char* url;
        const char* says;
    };
    // The first row pairs a web address with a missing program, so starting it fails. The other
    // two name a program that can start, so the refusal has to come from the address itself: one
    // looks like an option, one is empty.
    const Case cases[] = {
        {"salon-no-such-opener", "https://salon.example/privacy", "cannot start salon-no-such-opener"},
        {"true", "--help", "not a web address"},
        {"true", "", "not a web address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::SystemUrlOpener opener(c.program);
        std::string error;
        EXPECT_FALSE(opener.open(c.url, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
