/*
 * Runs a table of key texts through parseKeyPress and, where a press comes back, through
 * commandFor, so naming a key and giving it a command are checked apart. A row can be a known key
 * without a command, such as "q", which differs from a text that names no key.
 */
#include "engine/base/KeyPress.h"

#include <gtest/gtest.h>

namespace {

using engine::KeyCommand;

TEST(KeyPress, AScriptsKeyNameMeansWhatThatPressMeansInTheWindowAndAnyOtherTextNamesNoKey) {
    struct Case {
        const char* text;
        bool named;
        KeyCommand command;
    };
    const Case cases[] = {
        {"escape", true, KeyCommand::Back},
        {"Escape", true, KeyCommand::Back},
        {"alt+left", true, KeyCommand::Back},
        {"ALT+Left", true, KeyCommand::Back},
        {"back", true, KeyCommand::Back},
        {"ctrl+q", true, KeyCommand::Quit},
        {"left", true, KeyCommand::None},
        {"q", true, KeyCommand::None},
        {"ctrl+escape", true, KeyCommand::None},
        {"ctrl+alt+left", true, KeyCommand::None},
        {"", false, KeyCommand::None},
        {"alt+", false, KeyCommand::None},
        {"alt+alt+left", false, KeyCommand::None},
        {"left+alt", false, KeyCommand::None},
        {"escape ", false, KeyCommand::None},
        {"enter", false, KeyCommand::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<engine::KeyPress> press = engine::parseKeyPress(c.text);
        // For a row such as "left+alt" the check ends here: no press came back, so commandFor is
        // not asked.
        ASSERT_EQ(press.has_value(), c.named);
        if (press) {
            EXPECT_EQ(engine::commandFor(*press), c.command);
        }
    }
}

}  // namespace
