/*
 * Turns key presses into the app's commands, and text such as "Ctrl+Q" into key presses. The two
 * functions share only the KeyPress value, so parsed text can be given to commandFor just like a
 * real press.
 */
#include "engine/base/KeyPress.h"

#include <algorithm>
#include <cctype>

namespace engine {

KeyCommand commandFor(KeyPress press) {
    switch (press.key) {
        // with Ctrl or Alt held, Escape is some other shortcut's
        case Key::Escape: return press.ctrl || press.alt ? KeyCommand::None : KeyCommand::Back;
        // the browsers' back, as the desktop user knows it
        case Key::Left: return press.alt && !press.ctrl ? KeyCommand::Back : KeyCommand::None;
        case Key::Back: return KeyCommand::Back;
        // Q alone does nothing; Alt held along with Ctrl does not prevent quitting.
        case Key::Q: return press.ctrl ? KeyCommand::Quit : KeyCommand::None;
        case Key::Other: break;
    }
    return KeyCommand::None;
}

std::optional<KeyPress> parseKeyPress(const std::string& text) {
    std::string rest = text;
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    std::transform(rest.begin(), rest.end(), rest.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    KeyPress press;
    for (;;) {
        // Modifiers come in either order but once each: a second "ctrl+" stays in the text,
        // matches no name and yields nullopt.
        if (rest.rfind("ctrl+", 0) == 0 && !press.ctrl) {
            press.ctrl = true;
            rest.erase(0, 5);
        } else if (rest.rfind("alt+", 0) == 0 && !press.alt) {
            press.alt = true;
            rest.erase(0, 4);
        } else {
            break;
        }
    }
    static const struct {
        const char* name;
        Key key;
    } kNames[] = {{"escape", Key::Escape}, {"left", Key::Left}, {"back", Key::Back}, {"q", Key::Q}};
    for (const auto& named : kNames) {
        if (rest == named.name) {
            press.key = named.key;
            return press;
        }
    }
    return std::nullopt;
}

}  // namespace engine
