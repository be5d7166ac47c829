// The menu and accelerator resources of mo5.exe: File a command on the bar, then the
// two drop-downs; each accelerator shown in its item's text after a tab is the one the
// table holds, with Alt, for that item's command, and the table holds no other.
#include <map>
#include <regex>

#include "windows_program.h"

namespace {

const std::vector<std::string> expected_menu = {
    "menu 100 item 101 \"&File\" command",
    "menu 100 item -1 \"&Machine\" popup",
    "menu 100 item -1 \"&View\" popup",
    "menu 100/&Machine item 110 \"&Pause\tAlt+P\" command",
    "menu 100/&Machine item 111 \"&Reset\tAlt+R\" command",
    "menu 100/&Machine item 112 \"Res&tart snapshot\tAlt+L\" command",
    "menu 100/&Machine item 113 \"&Save snapshot...\tAlt+S\" command",
    "menu 100/&Machine item 0 \"\" separator",
    "menu 100/&Machine item 114 \"Speed &100 %\" radio",
    "menu 100/&Machine item 115 \"Speed &200 %\" radio",
    "menu 100/&Machine item 116 \"Speed &400 %\" radio",
    "menu 100/&Machine item 117 \"Speed &unlimited\" radio",
    "menu 100/&View item 118 \"Zoom x&1\tAlt+1\" radio",
    "menu 100/&View item 119 \"Zoom x&2\tAlt+2\" radio",
    "menu 100/&View item 120 \"Zoom x&3\tAlt+3\" radio",
    "menu 100/&View item 121 \"Zoom x&4\tAlt+4\" radio",
    "menu 100/&View item 0 \"\" separator",
    "menu 100/&View item 122 \"&Full screen\tAlt+Enter\" command",
    "menu 100/&View item 123 \"S&mooth picture\" command",
    "menu 100/&View item 0 \"\" separator",
    "menu 100/&View item 124 \"S&creenshot\tAlt+C\" command",
};

// The virtual key a menu text names after "Alt+": a letter or digit is its own code.
int virtual_key(const std::string& name)
{
    if (name == "Enter")
        return 0x0D;
    return name.size() == 1 ? name[0] : -1;
}

// The fixture for the session's display: the Wine server that the query starts shows
// the later tests' windows there.
class MenuResource : public WindowsProgram {};

TEST_F(MenuResource, FileOnTheBarThenMachineAndViewWithTheirItems)
{
    std::vector<std::string> menu;
    for (const std::string& line : program_resources())
        if (line.starts_with("menu "))
            menu.push_back(line);
    EXPECT_EQ(menu, expected_menu);
}

TEST_F(MenuResource, EachAcceleratorIsTheOneItsItemShows)
{
    // command -> virtual key, from the item texts and from the table.
    std::map<int, int> shown;
    std::map<int, int> table;
    const std::regex item(R"re(menu \S+ item (\d+) ".*\tAlt\+(\w+)" \w+)re");
    const std::regex accelerator(R"(accelerator 200 0x([0-9a-f]+) virtkey\+alt (\d+))");
    for (const std::string& line : program_resources()) {
        std::smatch match;
        if (std::regex_match(line, match, item)) {
            shown[std::stoi(match[1])] = virtual_key(match[2]);
        } else if (std::regex_match(line, match, accelerator)) {
            EXPECT_EQ(table.count(std::stoi(match[2])), 0u) << "two keys for one command: " << line;
            table[std::stoi(match[2])] = std::stoi(match[1], nullptr, 16);
        } else if (line.starts_with("accelerator ")) {
            ADD_FAILURE() << "an accelerator without Alt, or not a virtual key: " << line;
        }
    }
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(table, shown);
}

}  // namespace
