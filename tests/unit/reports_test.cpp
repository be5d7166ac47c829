/*
 * Checks that message texts are looked up by id, whole or cut to a buffer size, and that warnings
 * and fatal errors show them to the user. The fixture resets shared state before each test; the
 * reporting tests then call the reporter and read back what the headless platform recorded. A
 * warning only adds a message, while a fatal error also requests a close and then returns to its
 * caller.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/reports.h"
#include "test_reset.h"

namespace {

struct ReportsTest : ::testing::Test {
    void SetUp() override { reset_for_test(); }
};

TEST_F(ReportsTest, StringTableHoldsEveryText)
{
    struct Entry {
        int id;
        const char* text;
    };
    const Entry entries[] = {
        {2000, " Tarvik Pelvan Edition 2.1 - https://mo5.example.org"},
        {2100, " Tarvik - Warning"},
        {2120, " Tarvik - Fatal error"},
        {2220, "Window registration failed"},
        {2230, "Window creation failed"},
        {2250, "CreateDIBSection Failed"},
        {2260, "Paint error"},
        {2270, "Audio device open failed"},
        {2280, "MR5 file open error"},
        {2290, "Invalid 6809 operation code"},
        {2360, "Can't initialize joystick"},
    };
    // 256 is larger than any text here, so nothing is cut and the comparison sees whole strings.
    for (const Entry& e : entries)
        EXPECT_EQ(load_string(e.id, 256), e.text) << e.id;
    EXPECT_LT(load_string(string_title, 256).size(), 80u);  // the title fits its buffer
}

// The size counts a terminator, so at most size - 1 characters come back. The 21 characters of
// text 2120 fit whole in 22, while 21 drops the final r. Sizes 1 and 0 both give an empty string.
// Ids 1999 and 2361 lie just outside the table and 2110 in a gap within it.
TEST_F(ReportsTest, LoadStringCutsToTheBufferAndKnowsNoOtherIds)
{
    struct Cut {
        int id;
        int buffer_size;
        const char* text;
    };
    const Cut cuts[] = {
        {2120, 40, " Tarvik - Fatal error"}, {2120, 5, " Tar"},
        {2120, 22, " Tarvik - Fatal error"}, {2120, 21, " Tarvik - Fatal erro"},
        {2000, 10, " Tarvik P"},            {2290, 1, ""},
        {2290, 0, ""},                      {1999, 80, ""},
        {2110, 80, ""},                     {2361, 80, ""},
    };
    for (const Cut& c : cuts)
        EXPECT_EQ(load_string(c.id, c.buffer_size), c.text) << c.id << " in " << c.buffer_size;
}

TEST_F(ReportsTest, WarningShowsItsTextAndTheProgramGoesOn)
{
    report_warning(2270);
    std::vector<HeadlessMessage> messages = headless_messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, " Tarvik - Warning");
    EXPECT_EQ(messages[0].text, "Audio device open failed");
    EXPECT_EQ(messages[0].kind, MessageKind::warning);
    EXPECT_FALSE(headless_close_requested());
}

// Before the window exists the close request reaches nothing, but it is still made.
TEST_F(ReportsTest, FatalShowsItsTextThenAsksTheWindowToClose)
{
    for (bool window : {false, true}) {
        SCOPED_TRACE(window);
        // The second pass needs its own reset: the expected single message and single close
        // request would otherwise include those of the first pass.
        SetUp();
        if (window) {
            ASSERT_TRUE(platform_create_main_window(672, 432, "t"));
        }
        report_fatal(2290);
        std::vector<HeadlessMessage> messages = headless_messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, " Tarvik - Fatal error");
        EXPECT_EQ(messages[0].text, "Invalid 6809 operation code");
        EXPECT_EQ(messages[0].kind, MessageKind::fatal);
        EXPECT_EQ(headless_close_request_count(), 1);
        EXPECT_FALSE(headless_quit_called());  // returns: the close comes later
    }
}

TEST_F(ReportsTest, UnknownIdShowsAnEmptyText)
{
    report_warning(4242);
    std::vector<HeadlessMessage> messages = headless_messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, " Tarvik - Warning");
    EXPECT_EQ(messages[0].text, "");
}

// The frame thread and the window thread may report at once; neither text is mixed.
TEST_F(ReportsTest, ReportsFromTwoThreadsKeepTheirOwnTexts)
{
    std::thread frame_thread([] {
        for (int i = 0; i < 200; ++i)
            report_fatal(2290);
    });
    for (int i = 0; i < 200; ++i)
        report_warning(2360);
    // Joining first means all 400 reports are complete before the list is read.
    frame_thread.join();
    std::vector<HeadlessMessage> messages = headless_messages();
    ASSERT_EQ(messages.size(), 400u);
    // The two threads' messages may interleave in any order, so each is checked by its kind and
    // not by its position.
    for (const HeadlessMessage& m : messages) {
        if (m.kind == MessageKind::fatal) {
            ASSERT_EQ(m.caption, " Tarvik - Fatal error");
            ASSERT_EQ(m.text, "Invalid 6809 operation code");
        } else {
            ASSERT_EQ(m.caption, " Tarvik - Warning");
            ASSERT_EQ(m.text, "Can't initialize joystick");
        }
    }
    // One request for each fatal report, repeated ones included, and none from the warnings.
    EXPECT_EQ(headless_close_request_count(), 200);
}

}  // namespace
