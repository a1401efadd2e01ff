#pragma once

#include <optional>
#include <string>

namespace engine {

// A key the engine gives a meaning to, apart from any window system's key codes.
enum class Key { Other, Escape, Left, Back, Q };

// One key going down, with the modifiers held.
struct KeyPress {
    Key key = Key::Other;
    bool ctrl = false;
    bool alt = false;
};

// What a press asks for: going back (Escape, Alt+Left, a keyboard's Back key), quitting (Ctrl+Q),
// or nothing.
enum class KeyCommand { None, Back, Quit };
KeyCommand commandFor(KeyPress press);

// A press as a script writes it: "escape", "alt+left", "back", "ctrl+q" (any case, modifiers
// first); nullopt for anything else.
std::optional<KeyPress> parseKeyPress(const std::string& text);

}  // namespace engine
