#include "engine/nodes/Label.h"

#include "engine/io/FileUtils.h"
#include "engine/nodes/NodeServices.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {
// every version is new to the whole process, so a version alone names one text as laid out
uint64_t g_lastContentVersion = 0;
}  // namespace

Label* Label::createWithTTF(std::string_view text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextAlignment alignment) {
    auto* label = new Label;
    label->setAnchorPoint({0.5f, 0.5f});
    label->m_text = text;
    label->m_style = TextStyle{fontFile, fontSize, dimensions, alignment};
    label->relayout();
    return static_cast<Label*>(label->autorelease());
}

void Label::setString(std::string_view text) {
    if (text == std::string_view(m_text)) return;
    m_text = text;
    relayout();
}

void Label::setTextColor(Color4B color) { m_textColor = color; }

void Label::setWidth(float width) { setDimensions({width, m_style.dimensions.height}); }

void Label::setHeight(float height) { setDimensions({m_style.dimensions.width, height}); }

void Label::setDimensions(Size dimensions) {
    if (dimensions == m_style.dimensions) return;
    m_style.dimensions = dimensions;
    relayout();
}

void Label::setAlignment(TextAlignment alignment) {
    if (alignment == m_style.alignment) return;
    m_style.alignment = alignment;
    m_contentVersion = ++g_lastContentVersion;
}

TextStyle Label::resolvedStyle() const {
    // looked up when first drawn or measured: a long list builds many labels that never show
    if (!m_fontPath) {
        m_fontPath = std::make_unique<const std::string>(FileUtils::shared().fullPathForFilename(m_style.fontFile));
    }
    TextStyle style = m_style;
    style.fontFile = *m_fontPath;
    return style;
}

void Label::relayout() {
    // measured when first needed: a long list builds many labels that never show
    setLayoutPending();
    m_contentVersion = ++g_lastContentVersion;
}

void Label::layOut() const {
    NodeServices* services = NodeServices::current();
    const Size fixed = m_style.dimensions;
    if (!services) return setLaidOutSize(Size());
    // a fixed size is the size, whatever the text, as every measurer answers
    if (fixed.width > 0 && fixed.height > 0) return setLaidOutSize(fixed);
    // the measurer takes the text as a std::string, made only when the label is measured
    setLaidOutSize(services->measureText(resolvedStyle(), std::string(m_text)));
}

void Label::draw(Canvas& canvas, const AffineTransform& transform) {
    Color4B color = m_textColor;
    color.a = uint8_t(color.a * getOpacity() / 255);
    canvas.drawText(resolvedStyle(), m_text, color, transform, getContentSize(), m_contentVersion, m_renderCache);
}

}  // namespace engine
