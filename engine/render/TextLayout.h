#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// How a label sets its text. A dimension of 0 means none: a fixed width wraps, a fixed height clips.
struct TextStyle {
    std::string fontFile;
    float fontSize = 12;
    Size dimensions;
    TextAlignment alignment = TextAlignment::Left;
};

// Measures laid-out text in design points. The renderer installs one that knows the real font;
// until then an estimate from the font size serves.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const TextStyle& style, const std::string& text) = 0;
};

// A measurer that needs no font: each character half the font size wide, lines 1.2 sizes high.
class EstimatingTextMeasurer : public TextMeasurer {
public:
    Size measure(const TextStyle& style, const std::string& text) override;
};

}  // namespace engine
