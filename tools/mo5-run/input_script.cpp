/*
 * Turns script text into a list of input events sorted by frame. Each line loses its comment, is
 * split into words and goes to a LineParser, which either fills one event or keeps a message. The
 * first bad line ends the parse, and its name and line number are put before that message.
 */
#include "input_script.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "numbers.h"

namespace {

constexpr uint32_t max_scan_code = 0x1FF;
constexpr uint32_t max_position = 0xFFFF;

// Splits at any white space, which also removes the carriage return of a CR LF line; that matters
// because the file is read in binary mode.
std::vector<std::string> split_words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Parses one line's words into an event; a message for the caller otherwise.
class LineParser {
public:
    // Keeps a reference, so the words must outlive the parser. They must not be empty either, as
    // parse reads the first one unchecked.
    explicit LineParser(const std::vector<std::string>& words) : words_(words) {}

    bool parse(InputEvent& event)
    {
        std::optional<uint32_t> frame = parse_c_number(words_[0], UINT32_MAX);
        if (!frame)
            return fail("bad frame number '" + words_[0] + "'");
        // Clears the event, so fields that its kind does not use are zero.
        event = {};
        event.frame = *frame;
        if (words_.size() < 2)
            return fail("missing event after the frame number");
        const std::string& kind = words_[1];
        if (kind == "key") {
            event.kind = InputKind::key;
            // The order of the chain matters here and in the kinds below: arguments proves that
            // the words exist before the others index them, and the first failure ends the chain,
            // so its message is the one kept.
            return arguments(2, "key SCAN down|up") && number(2, max_scan_code, "scan code", event.code) &&
                   direction(3, event.down);
        }
        if (kind == "mouse") {
            event.kind = InputKind::mouse;
            return arguments(2, "mouse X Y") && number(2, max_position, "x", event.x) &&
                   number(3, max_position, "y", event.y);
        }
        if (kind == "button") {
            event.kind = InputKind::button;
            return arguments(1, "button down|up") && direction(2, event.down);
        }
        if (kind == "joy") {
            event.kind = InputKind::joy;
            return arguments(3, "joy N X Y") && joystick(2, event.code) &&
                   number(3, max_position, "x", event.x) && number(4, max_position, "y", event.y);
        }
        if (kind == "joybutton") {
            event.kind = InputKind::joybutton;
            return arguments(2, "joybutton N down|up") && joystick(2, event.code) && direction(3, event.down);
        }
        return fail("unknown event '" + kind + "' (expected key, mouse, button, joy or joybutton)");
    }

    const std::string& message() const { return message_; }

private:
    // Returns false so that a caller can record the message and give up in one statement.
    bool fail(const std::string& message)
    {
        message_ = message;
        return false;
    }

    // count leaves out the frame number and the event name, hence the + 2: "30 joy 1 0 32767" has
    // five words for a count of 3.
    bool arguments(size_t count, const std::string& form)
    {
        if (words_.size() != count + 2)
            return fail("expected FRAME " + form);
        return true;
    }

    bool number(size_t index, uint32_t max, const std::string& what, uint32_t& value)
    {
        std::optional<uint32_t> parsed = parse_c_number(words_[index], max);
        if (!parsed)
            return fail("bad " + what + " '" + words_[index] + "' (expected 0.." + std::to_string(max) + ")");
        value = *parsed;
        return true;
    }

    bool joystick(size_t index, uint32_t& value)
    {
        // The number parser limits only the top, so 0 has to be refused separately.
        std::optional<uint32_t> parsed = parse_c_number(words_[index], 2);
        if (!parsed || *parsed == 0)
            return fail("bad joystick '" + words_[index] + "' (expected 1 or 2)");
        value = *parsed;
        return true;
    }

    bool direction(size_t index, bool& down)
    {
        if (words_[index] == "down")
            down = true;
        else if (words_[index] == "up")
            down = false;
        else
            return fail("expected down or up, not '" + words_[index] + "'");
        return true;
    }

    const std::vector<std::string>& words_;
    std::string message_;
};

}  // namespace

// When it fails, events holds the lines before the bad one, still unsorted, so the list is of use
// only after true.
bool parse_input_script(const std::string& text, const std::string& name,
                        std::vector<InputEvent>& events, std::string& error)
{
    events.clear();
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message is the one an editor
    // shows.
    for (int number = 1; std::getline(in, line); ++number) {
        size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::vector<std::string> words = split_words(line);
        if (words.empty())
            continue;
        LineParser parser(words);
        InputEvent event;
        if (!parser.parse(event)) {
            error = name + ":" + std::to_string(number) + ": " + parser.message();
            return false;
        }
        events.push_back(event);
    }
    // Lines need not be in frame order; within a frame the written order is kept.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return true;
}

bool load_input_script(const std::string& path, std::vector<InputEvent>& events, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read input script " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file copies nothing and gives empty text, which parses as a script without events.
    text << file.rdbuf();
    if (file.bad()) {
        error = "cannot read input script " + path;
        return false;
    }
    return parse_input_script(text.str(), path, events, error);
}
