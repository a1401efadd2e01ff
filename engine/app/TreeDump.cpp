/*
 * Writes a node tree as one line of JSON by recursion. For each node, writeNode puts the fields
 * common to all kinds, then those of the first kind that fits, then the children. JsonWriter
 * appends to one string and places the commas from two flags, so the calls must come in document
 * order.
 */
#include "engine/app/TreeDump.h"

#include <cstdio>
#include <string_view>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// Checks nothing about structure: the caller pairs each open with its close and puts a key before
// each value inside an object.
class JsonWriter {
public:
    // The name is written without escaping, so it must hold no quotes, backslashes or control
    // characters.
    void key(const char* name) {
        separate();
        m_out += '"';
        m_out += name;
        m_out += "\":";
        m_afterKey = true;
    }
    void string(std::string_view text) {
        separate();
        m_out += '"';
        // Read as unsigned, so UTF-8 bytes from 0x80 up pass through unchanged; as negative chars
        // they would fall under the control character test.
        for (unsigned char c : text) {
            if (c == '"' || c == '\\') {
                m_out += '\\';
                m_out += char(c);
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                m_out += escaped;
            } else {
                m_out += char(c);
            }
        }
        m_out += '"';
    }
    void number(double value) {
        separate();
        char text[32];
        // Seven significant digits hide the noise of a float widened to double: 0.1f prints as
        // 0.1, not 0.1000000015.
        std::snprintf(text, sizeof text, "%.7g", value);
        m_out += text;
    }
    void boolean(bool value) {
        separate();
        m_out += value ? "true" : "false";
    }
    void numbers(std::initializer_list<double> values) {
        open('[');
        for (double value : values) number(value);
        close(']');
    }
    void open(char bracket) {
        separate();
        m_out += bracket;
        // The first element inside gets no comma. close() clears the flag again, because the
        // closed object or array is itself an element and whatever follows it needs one.
        m_first = true;
    }
    void close(char bracket) {
        m_out += bracket;
        m_first = false;
    }
    const std::string& text() const { return m_out; }

private:
    // Runs before each key, value and opening bracket. For a key "size" with the numbers 1 and 2,
    // the bracket follows the colon without a comma, 1 is first and gets none, and 2 gets one,
    // giving "size":[1,2].
    void separate() {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (!m_first) m_out += ',';
        m_first = false;
    }
    std::string m_out;
    bool m_first = true;
    bool m_afterKey = false;
};

void color(JsonWriter& json, Color4B c) {
    json.key("color");
    json.numbers({double(c.r), double(c.g), double(c.b), double(c.a)});
}

void image(JsonWriter& json, const std::string& file) {
    json.key("image");
    json.string(file);
}

void enabled(JsonWriter& json, bool value) {
    json.key("enabled");
    json.boolean(value);
}

void writeNode(JsonWriter& json, const Node& node) {
    json.open('{');
    json.key("type");
    json.string(node.typeName());
    json.key("name");
    json.string(node.getName());
    json.key("tag");
    json.number(node.getTag());
    json.key("z");
    json.number(node.getLocalZOrder());
    json.key("visible");
    json.boolean(node.isVisible());
    json.key("position");
    json.numbers({node.getPositionX(), node.getPositionY()});
    json.key("anchor");
    json.numbers({node.getAnchorPoint().x, node.getAnchorPoint().y});
    json.key("scale");
    json.numbers({node.getScaleX(), node.getScaleY()});
    json.key("rotation");
    json.number(node.getRotation());
    json.key("size");
    json.numbers({node.getContentSize().width, node.getContentSize().height});
    const Rect box = node.getWorldBoundingBox();
    json.key("box");
    json.numbers({box.origin.x, box.origin.y, box.size.width, box.size.height});

    // The first cast that succeeds decides the extra fields, so a kind derived from another in
    // this chain has to be tested before it.
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        json.key("text");
        json.string(label->getString());
        json.key("fontSize");
        json.number(label->getStyle().fontSize);
        color(json, label->getTextColor());
    } else if (const auto* layer = dynamic_cast<const ColorLayer*>(&node)) {
        color(json, layer->getColor4B());
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        image(json, sprite->getFileName());
    } else if (const auto* item = dynamic_cast<const ImageMenuItem*>(&node)) {
        enabled(json, item->isEnabled());
        image(json, item->getShownImage());
    } else if (const auto* button = dynamic_cast<const Button*>(&node)) {
        // Enabled here means the button would react, so both of its switches must be on.
        enabled(json, button->isEnabled() && button->isTouchEnabled());
        image(json, button->getShownImage());
    } else if (const auto* menu = dynamic_cast<const Menu*>(&node)) {
        enabled(json, menu->isEnabled());
    } else if (const auto* view = dynamic_cast<const ScrollView*>(&node)) {
        json.key("inner");
        json.numbers({view->getInnerContainerSize().width, view->getInnerContainerSize().height});
        json.key("offset");
        json.number(view->getInnerOffset());
    }

    json.key("children");
    json.open('[');
    // Children are written inside their parent's object, so the recursion goes as deep as the
    // tree.
    for (const RefPtr<Node>& child : node.getChildren()) writeNode(json, *child);
    json.close(']');
    json.close('}');
}

}  // namespace

std::string dumpTree(const Node& root) {
    JsonWriter json;
    writeNode(json, root);
    return json.text() + "\n";
}

}  // namespace engine
