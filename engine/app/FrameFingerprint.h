#pragma once

#include <cstdint>

#include "engine/render/Canvas.h"

namespace engine {

// A canvas that folds every call a frame makes into one 64-bit hash, so two frames that put the
// same picture on screen give the same fingerprint. It draws nothing itself: what can show and the
// clips are asked of the real canvas, so the tree takes the same paths as when it draws; with
// `draws` it passes the drawing on too, so that a frame is drawn and fingerprinted in one pass.
class FrameFingerprint : public Canvas {
public:
    FrameFingerprint(Canvas& target, bool draws) : m_target(target), m_draws(draws) {}

    uint64_t value() const { return m_hash; }

    void beginFrame(const Mapping& mapping) override;
    void endFrame() override;
    bool saveScreenshot(const std::string&) override { return false; }
    Size frameSize() const override { return m_target.frameSize(); }

    void drawImage(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) override;
    bool hidesFrame(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) override {
        return m_target.hidesFrame(texture, transform, size, tint);
    }
    void fillRect(const AffineTransform& transform, Size size, Color4B color) override;
    void drawText(const TextStyle& style, std::string_view text, Color4B color, const AffineTransform& transform,
                  Size size, uint64_t version, std::unique_ptr<Texture::RendererData>& cache) override;

    void pushClip(const Rect& designRect) override;
    void popClip() override;
    bool mayShow(const Rect& designRect) const override { return m_target.mayShow(designRect); }

private:
    void add(const void* bytes, size_t count);
    // plain values of floats and bytes, which have no padding
    template <typename T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    void add(const std::string& text);

    Canvas& m_target;
    bool m_draws;
    uint64_t m_hash = 0;
};

}  // namespace engine
