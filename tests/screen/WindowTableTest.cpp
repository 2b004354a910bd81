// The table of windows keeps the one found last; every way of removing windows forgets it, so
// an id handed out again (a new screen starts counting anew) finds the new window, never the
// freed one.
#include "platform/screen/WindowTable.h"
#include "platform/screen/HeadlessScreen.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(WindowTableTest, RemovingWindowsForgetsTheOneFoundLast) {
    using Table = platform::WindowTable<std::string>;
    const struct {
        const char* Name;
        void (*Remove)(Table&);
    } removals[] = {
        {"Erase", [](Table& t) { t.Erase(1); }},
        {"Clear", [](Table& t) { t.Clear(); }},
    };
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.Name);
        Table table;
        table.Add(1, "first");
        table.Add(2, "other");
        ASSERT_EQ(*table.Find(1), "first"); // now kept
        removal.Remove(table);
        EXPECT_EQ(table.Find(1), nullptr);
        EXPECT_FALSE(table.Contains(1));
        table.Add(1, "second");
        ASSERT_NE(table.Find(1), nullptr);
        EXPECT_EQ(*table.Find(1), "second");
    }
}

// A window destroyed while the screen keeps it as the one found last: the next call naming it
// is an error, and the windows made afterwards are found as they are.
TEST(WindowTableTest, TheHeadlessScreenForgetsADestroyedWindow) {
    platform::HeadlessScreen screen;
    const platform::WindowId first =
        screen.CreateWindow({.Caption = "first", .ClientWidth = 20, .ClientHeight = 10});
    const std::vector<std::uint32_t> pixels(200, 0x123456);
    screen.Present(first, pixels.data(), 20, 10, {0, 0, 20, 10}); // kept as the one found last
    screen.DestroyWindow(first);
    EXPECT_FALSE(screen.HasWindow(first));
    EXPECT_THROW(screen.PixelAt(first, 0, 0), std::invalid_argument);
    const platform::WindowId second =
        screen.CreateWindow({.Caption = "second", .ClientWidth = 5, .ClientHeight = 4});
    EXPECT_EQ(screen.PixelAt(second, 4, 3), 0u);
    EXPECT_THROW(screen.PixelAt(second, 5, 0), std::out_of_range);
}

} // namespace
