#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/RefMemory.h"
#include "engine/nodes/Node.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

// Text set in a TTF font. Its content size follows the laid-out text, or the fixed dimensions.
class Label : public Node {
public:
    // Hands over one autoreleased reference. A dimension of 0 means none.
    static Label* createWithTTF(std::string_view text, const std::string& fontFile, float fontSize,
                                Size dimensions = {}, TextAlignment alignment = TextAlignment::Left);
    const char* typeName() const override { return "Label"; }

    void setString(std::string_view text);
    // Valid until the text changes.
    std::string_view getString() const { return m_text; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return m_textColor; }
    // A fixed width wraps the text; a fixed height clips it. 0 removes the limit.
    void setWidth(float width);
    void setHeight(float height);
    void setDimensions(Size dimensions);
    void setAlignment(TextAlignment alignment);
    const TextStyle& getStyle() const { return m_style; }

    // Changes whenever the laid-out text changes, to a value no other label had, so the renderer
    // sets it again only then; the colour is a tint over it.
    uint64_t contentVersion() const { return m_contentVersion; }

    void draw(Canvas& canvas, const AffineTransform& transform) override;

protected:
    Label() = default;

private:
    void relayout();
    void layOut() const override;
    // The style with the font file's full path, as the renderer needs it.
    TextStyle resolvedStyle() const;

    // in pooled storage, as a long list's rows each keep theirs
    std::basic_string<char, std::char_traits<char>, refmemory::Allocator<char>> m_text;
    TextStyle m_style;
    Color4B m_textColor;
    uint64_t m_contentVersion = 0;
    mutable std::unique_ptr<const std::string> m_fontPath;  // the font file's full path, once looked up
    std::unique_ptr<Texture::RendererData> m_renderCache;   // the text as the renderer set it
};

}  // namespace engine
