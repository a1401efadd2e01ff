/*
 * Finds nodes by text, name or image and works out where a tap on them would land. Queries by
 * text, name or image walk the tree in draw order and take the middle of the on-screen part of
 * each matching box. The tap queries then ask touchTargetAt what would claim a touch at that point
 * and compare the answer with the node. No touch is delivered, and nothing is kept between calls.
 */
#include "engine/app/TapTarget.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/app/TouchDispatcher.h"
#include "engine/nodes/DrawOrder.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {

// Null means the node is of no kind that shows an image, which differs from an image with an empty
// name. Otherwise the pointer is to the string the node's getter returns by reference, so use it
// before the node changes.
const std::string* shownImage(const Node& node) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) return &sprite->getFileName();
    if (const auto* item = dynamic_cast<const ImageMenuItem*>(&node)) return &item->getShownImage();
    if (const auto* button = dynamic_cast<const Button*>(&node)) return &button->getShownImage();
    return nullptr;
}

// as the image was given, or by its file name: catalogue pictures are given with their folder
bool showsImage(const std::string& image, const std::string& file) {
    if (image == file) return true;
    // Just the whole last path part counts: "icons/play.png" has its slash at 5, so the text from
    // 6 on, "play.png", matches, while "ay.png" does not.
    const size_t slash = image.rfind('/');
    return slash != std::string::npos && image.compare(slash + 1, std::string::npos, file) == 0;
}

bool matches(const Node& node, ShownBy by, const std::string& what) {
    switch (by) {
        case ShownBy::Text: {
            const auto* label = dynamic_cast<const Label*>(&node);
            return label && label->getString() == what;
        }
        case ShownBy::Name: return node.getName() == what;
        case ShownBy::Image: {
            const std::string* image = shownImage(node);
            // An empty request is refused here, since it would otherwise equal the empty image
            // name of a node that shows nothing.
            return image && !what.empty() && showsImage(*image, what);
        }
    }
    return false;
}

std::string describe(ShownBy by, const std::string& what) {
    // Indexed by the enumerator's value, so the words must stay in the order ShownBy declares
    // them.
    static const char* kinds[] = {"text", "name", "image"};
    return std::string(kinds[int(by)]) + " \"" + what + "\"";
}

std::string describe(const Node& node) {
    const std::string* image = shownImage(node);
    return std::string(node.typeName()) + (image ? " showing \"" + *image + "\"" : "");
}

// The middle of the part of a node on screen, when no scroll view around it clips it away there.
std::optional<Vec2> middleOnScreen(const Node& node, Rect screen) {
    const Rect box = node.getWorldBoundingBox();
    const float left = std::max(box.minX(), screen.minX()), right = std::min(box.maxX(), screen.maxX());
    const float bottom = std::max(box.minY(), screen.minY()), top = std::min(box.maxY(), screen.maxY());
    // Strict comparisons, so a box that just touches the screen's edge or has no width still
    // counts. With a screen from 0 to 100 and a box from 80 to 140, left is 80, right is 100 and
    // the middle is 90.
    if (left > right || bottom > top) return std::nullopt;
    const Vec2 middle{(left + right) / 2, (bottom + top) / 2};
    if (!node.isInsideClippingAncestors(middle)) return std::nullopt;
    return middle;
}

std::optional<Vec2> shownAt(const Node& node, Rect screen, ShownBy by, const std::string& what) {
    return matches(node, by, what) ? middleOnScreen(node, screen) : std::nullopt;
}

struct Shown {
    Node* node;
    Vec2 middle;
};

// One walk in draw order: the matching nodes on screen and each node's place.
struct Survey {
    Survey(Node& root, Rect screen, ShownBy by, const std::string& what) {
        auto visit = [&](Node* node) {
            const size_t place = order.size();
            // The place is the count of nodes visited before, so a higher one means drawn later,
            // on top. findTapPoint uses it to tell a cover from something underneath.
            order[node] = place;
            if (const std::optional<Vec2> middle = shownAt(*node, screen, by, what)) shown.push_back({node, *middle});
        };
        visitInDrawOrder(&root, visit);
    }

    std::vector<Shown> shown;
    std::unordered_map<const Node*, size_t> order;
};

bool takesTaps(const Node& node) {
    return dynamic_cast<const Button*>(&node) || dynamic_cast<const ImageMenuItem*>(&node);
}

}  // namespace

// asked every frame of an await: it looks for nothing else
int countShown(Node& root, Rect screen, ShownBy by, const std::string& what) {
    int count = 0;
    auto visit = [&](Node* node) { count += shownAt(*node, screen, by, what) ? 1 : 0; };
    visitInDrawOrder(&root, visit);
    return count;
}

// Stricter than findTapPoint: the claimer must be this very node, so a label lying on a button is
// not reached even though the button takes the tap.
bool tapReaches(Node& root, Rect screen, const Node& node) {
    const std::optional<Vec2> middle = middleOnScreen(node, screen);
    return middle && touchTargetAt(root, *middle) == &node;
}

TapPoint findTapPoint(Node& root, Rect screen, ShownBy by, const std::string& what) {
    const Survey survey(root, screen, by, what);
    const std::string named = describe(by, what);
    if (survey.shown.empty()) return {{}, "no " + named + " is on screen"};
    if (survey.shown.size() > 1) return {{}, named + " is on screen " + std::to_string(survey.shown.size()) + " times"};
    const Shown& one = survey.shown.front();
    const Node* claimer = touchTargetAt(root, one.middle);
    if (claimer == one.node) return {one.middle, ""};
    // A claimer drawn later than the node hides it from the touch. at() throws for a node the
    // survey did not visit, so both walks must start from the same root.
    if (claimer && survey.order.at(claimer) > survey.order.at(one.node)) {
        return {{}, named + " is covered by " + describe(*claimer)};
    }
    // From here the claimer is missing or drawn earlier. A button or item that did not claim its
    // own middle has declined the touch; any other node, such as a label at place 7, passes the
    // tap to an enabled button at place 6.
    if (takesTaps(*one.node)) return {{}, named + " is not enabled"};
    if (!claimer || !takesTaps(*claimer)) return {{}, "no enabled button or item is under " + named};
    return {one.middle, ""};
}

}  // namespace engine
