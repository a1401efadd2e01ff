#include "engine/app/FrameFingerprint.h"

namespace engine {

namespace {

enum class Call : uint8_t { Image, Fill, Text, PushClip, PopClip };

constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

}  // namespace

void FrameFingerprint::add(const void* bytes, size_t count) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) m_hash = (m_hash ^ byte[i]) * kPrime;
}

void FrameFingerprint::add(const std::string& text) {
    add(text.size());
    add(text.data(), text.size());
}

void FrameFingerprint::beginFrame(const Mapping& mapping) {
    if (m_draws) m_target.beginFrame(mapping);
    m_hash = kOffsetBasis;
    add(mapping);
    add(m_target.frameSize());
}

void FrameFingerprint::endFrame() {
    if (m_draws) m_target.endFrame();
}

void FrameFingerprint::drawImage(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) {
    add(Call::Image);
    // the texture's address tells apart two loads of one path; the path, a texture made at a freed one's place
    add(&texture);
    add(texture.path());
    add(transform);
    add(size);
    add(tint);
    if (m_draws) m_target.drawImage(texture, transform, size, tint);
}

void FrameFingerprint::fillRect(const AffineTransform& transform, Size size, Color4B color) {
    add(Call::Fill);
    add(transform);
    add(size);
    add(color);
    if (m_draws) m_target.fillRect(transform, size, color);
}

void FrameFingerprint::drawText(const TextStyle& style, std::string_view text, Color4B color,
                                const AffineTransform& transform, Size size, uint64_t version,
                                std::unique_ptr<Texture::RendererData>& cache) {
    add(Call::Text);
    add(&cache);
    // a label's version is new to the process whenever its text or style changes, so a long text
    // is not hashed again every frame
    add(version);
    add(color);
    add(transform);
    add(size);
    if (m_draws) m_target.drawText(style, text, color, transform, size, version, cache);
}

void FrameFingerprint::pushClip(const Rect& designRect) {
    add(Call::PushClip);
    add(designRect);
    m_target.pushClip(designRect);
}

void FrameFingerprint::popClip() {
    add(Call::PopClip);
    m_target.popClip();
}

}  // namespace engine
