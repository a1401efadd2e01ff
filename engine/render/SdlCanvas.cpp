#include "engine/render/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlFonts.h"
#include "engine/render/SdlImage.h"

namespace engine {

namespace {

// A canvas made later may get a renderer at the address of one gone, so what a canvas made is known
// by the canvas's number, which no other canvas of the process has.
uint64_t g_canvasesMade = 0;

// What an engine texture keeps on the device: its image and the canvas it belongs to.
struct DeviceImage : Texture::RendererData {
    uint64_t owner = 0;
    SdlImage image;
};

// What a label keeps: its text laid out, and the part of it that the image holds.
struct TextImage : Texture::RendererData {
    uint64_t owner = 0;
    uint64_t version = 0;
    float contentScale = 0;
    SetText set;
    SDL_Rect area{};  // in the pixels of the whole laid-out text
    SdlImage image;
};

// the longest side of a text texture; more cannot show on any screen we draw
constexpr int kLargestText = 4096;

// A range of pixels along one side of a laid-out text.
struct Span {
    int lo = 0, hi = 0;
};

// What can show of a text along one side: the reach of the shown area there, within its length.
Span shownSpan(float reachLo, float reachHi, int length) {
    const float lo = std::clamp(std::floor(reachLo), 0.f, float(length));
    const float hi = std::clamp(std::ceil(reachHi), lo, std::min(float(length), lo + float(kLargestText)));
    return {int(lo), int(hi)};
}

// The part of a text to set along one side: what shows, and half as much as the shown area
// reaches on either side of it, so that a scroll does not set the text again at once. A text that
// lies within that is set whole.
Span spanToSet(Span shown, float reachLo, float reachHi, int length) {
    const float margin = std::min((reachHi - reachLo) / 2, float(kLargestText - (shown.hi - shown.lo)) / 2);
    return {int(std::max(0.f, std::floor(float(shown.lo) - margin))),
            int(std::min(float(length), std::ceil(float(shown.hi) + margin)))};
}

// images drawn larger or smaller are stretched smoothly
void startImages() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A colour over black, as the software renderer blends it: each channel times the alpha over 255.
Color4B overBlack(Color4B color) {
    const auto times = [&color](uint8_t channel) { return uint8_t(unsigned(channel) * color.a / 255); };
    return {times(color.r), times(color.g), times(color.b), 255};
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

SdlCanvas::SdlCanvas(SdlWindow window, SdlSurface surface, SdlRenderer renderer, SdlTexture frame)
    : m_window(std::move(window)),
      m_surface(std::move(surface)),
      m_renderer(std::move(renderer)),
      m_windowFrame(std::move(frame)),
      m_number(++g_canvasesMade) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(m_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::unique_ptr<SdlCanvas> SdlCanvas::createOffscreen(int width, int height) {
    startImages();
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SdlRenderer renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        log("Cannot make an offscreen frame of %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlCanvas>(new SdlCanvas(nullptr, std::move(surface), std::move(renderer)));
}

std::unique_ptr<SdlCanvas> SdlCanvas::createWindow(const WindowOptions& options, const GLContextAttrs& attrs) {
    SdlWindow window = openWindow(options, attrs);
    if (!window) return nullptr;
    startImages();
    // drawn on a texture of the frame's size, which each frame is copied from to fit the window
    SdlRenderer renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    SdlTexture shown(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                  options.frameWidth, options.frameHeight)
                              : nullptr);
    if (!shown || SDL_SetRenderTarget(renderer.get(), shown.get()) != 0) {
        log("Cannot draw in the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(shown.get(), SDL_BLENDMODE_NONE);
    // one window shows, the one drawn in: the renderer may have made it again
    SDL_ShowWindow(window.get());
    return std::unique_ptr<SdlCanvas>(new SdlCanvas(std::move(window), nullptr, std::move(renderer), std::move(shown)));
}

Size SdlCanvas::frameSize() const {
    int width = 0, height = 0;
    if (m_windowFrame) {
        SDL_QueryTexture(m_windowFrame.get(), nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
    }
    return {float(width), float(height)};
}

void SdlCanvas::beginFrame(const Mapping& mapping) {
    m_mapping = mapping;
    m_frame = frameSize();
    m_clips.clear();
    m_stats.imagesDrawn = 0;
    applyClip();
    SDL_SetRenderDrawColor(m_renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m_renderer.get());
    m_cleared = true;
}

void SdlCanvas::endFrame() {
    if (!m_window) return;
    // the frame, scaled to fit the window as it is now, with black bars on the other sides
    SDL_SetRenderTarget(m_renderer.get(), nullptr);
    SDL_SetRenderDrawColor(m_renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m_renderer.get());
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
    const Rect shown = letterbox(m_frame, {float(width), float(height)});
    const SDL_Rect target{int(std::lround(shown.minX())), int(std::lround(shown.minY())),
                          int(std::lround(shown.size.width)), int(std::lround(shown.size.height))};
    SDL_RenderCopy(m_renderer.get(), m_windowFrame.get(), nullptr, &target);
    SDL_RenderPresent(m_renderer.get());
    SDL_SetRenderTarget(m_renderer.get(), m_windowFrame.get());
}

bool SdlCanvas::saveScreenshot(const std::string& path) {
    SdlSurface shot;
    SDL_Surface* frame = m_surface.get();
    if (!frame) {
        const Size size = frameSize();
        shot.reset(SDL_CreateRGBSurfaceWithFormat(0, int(size.width), int(size.height), 32, SDL_PIXELFORMAT_ARGB8888));
        if (!shot ||
            SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            log("Cannot read the frame: %s", SDL_GetError());
            return false;
        }
        frame = shot.get();
    }
    std::string error;
    if (!writePng(*frame, path, error)) {
        log("Cannot write the screenshot %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

SDL_FPoint SdlCanvas::toPixels(Vec2 design) const {
    const float s = m_mapping.scale;
    return {(design.x - m_mapping.visibleOrigin.x) * s, m_frame.height - (design.y - m_mapping.visibleOrigin.y) * s};
}

SdlImage& SdlCanvas::deviceImage(Texture& texture) {
    auto* image = dynamic_cast<DeviceImage*>(texture.rendererData());
    if (image && image->owner == m_number) return image->image;
    auto made = std::make_unique<DeviceImage>();
    made->owner = m_number;
    std::string error;
    made->image = SdlImage(m_renderer.get(), readPng(texture.path(), error));
    if (made->image.width() == 0) {
        log("Cannot load the image %s: %s", texture.path().c_str(), error.c_str());
    } else if (!made->image.canStretch() && !made->image.whole()) {
        log("Cannot load the image %s: %s", texture.path().c_str(), SDL_GetError());
    }
    ++m_stats.texturesCreated;
    SdlImage& result = made->image;
    texture.setRendererData(std::move(made));  // a failed load is not retried every frame
    return result;
}

SDL_Texture* SdlCanvas::stretchedCopy(SdlImage& image, const SDL_Rect& part, const SDL_FRect& target, bool rotated) {
    // the renderer copies onto whole pixels, the fractions cut off
    const SDL_Rect pixels{int(target.x), int(target.y), int(target.w), int(target.h)};
    if (!image.canStretch() || pixels.w <= 0 || pixels.h <= 0 || (pixels.w == part.w && pixels.h == part.h)) {
        return nullptr;
    }
    // a copy kept is no larger than the frame
    if (int64_t(pixels.w) * pixels.h > int64_t(m_frame.width * m_frame.height)) return nullptr;
    // an unrotated copy inside the frame that the clip cuts is stretched by the renderer over the
    // part that shows alone, which lands a little apart from the whole stretched: left to it
    const SDL_Rect frame{0, 0, int(m_frame.width), int(m_frame.height)};
    if (!rotated && m_pixelClip && contains(frame, pixels) && !contains(*m_pixelClip, pixels)) return nullptr;
    if (SDL_Texture* kept = image.stretched(part, pixels.w, pixels.h, rotated)) return kept;
    SDL_Texture* made = image.stretch(part, pixels.w, pixels.h, rotated);
    if (made) {
        ++m_stats.imagesStretched;
        ++m_stats.texturesCreated;
    }
    return made;
}

SdlCanvas::Placement SdlCanvas::placement(const AffineTransform& transform, Size size) const {
    // a node's transform is a scale and a rotation: the rectangle keeps its shape on screen
    const Vec2 origin = transform.apply(Vec2{0, 0});
    const Vec2 alongX = transform.apply(Vec2{size.width, 0}) - origin;
    const Vec2 alongY = transform.apply(Vec2{0, size.height}) - origin;
    const SDL_FPoint centre = toPixels(transform.apply(Vec2{size.width / 2, size.height / 2}));
    const float width = std::hypot(alongX.x, alongX.y) * m_mapping.scale;
    const float height = std::hypot(alongY.x, alongY.y) * m_mapping.scale;
    const double degrees = -std::atan2(alongX.y, alongX.x) * 180.0 / M_PI;  // clockwise on screen
    return {{centre.x - width / 2, centre.y - height / 2, width, height}, degrees};
}

std::optional<SDL_Rect> SdlCanvas::oneColourArea(const SdlImage& image, const Placement& placed, Color4B tint) const {
    // an opaque image of one colour, unrotated and untinted by alpha, puts down that colour tinted
    // (as the renderer tints: each channel times the tint over 255) on the whole pixels it covers,
    // the fractions cut off; filled so, it needs no copy stretched to the size it is drawn at, which
    // for one larger than the frame the renderer would make whole every time
    const std::optional<SDL_Color>& colour = image.uniformColour();
    if (!m_software || placed.degrees != 0 || !colour || colour->a != 255 || tint.a != 255) return std::nullopt;
    const SDL_FRect& target = placed.target;
    return SDL_Rect{int(target.x), int(target.y), int(target.w), int(target.h)};
}

void SdlCanvas::fillOneColour(const SdlImage& image, const SDL_Rect& area, Color4B tint) {
    if (area.w <= 0 || area.h <= 0) return;
    const SDL_Color& colour = *image.uniformColour();
    const auto tinted = [](Uint8 channel, uint8_t by) { return Uint8(unsigned(channel) * by / 255); };
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer.get(), tinted(colour.r, tint.r), tinted(colour.g, tint.g),
                           tinted(colour.b, tint.b), 255);
    SDL_RenderFillRect(m_renderer.get(), &area);
    ++m_stats.imagesDrawn;
    m_cleared = false;
}

void SdlCanvas::copy(SdlImage& image, const SDL_Rect* source, const AffineTransform& transform, Size size,
                     Color4B tint) {
    if (tint.a == 0) return;
    const Placement placed = placement(transform, size);
    if (const std::optional<SDL_Rect> area = oneColourArea(image, placed, tint)) {
        fillOneColour(image, *area, tint);
        return;
    }
    const SDL_FRect& target = placed.target;
    // on a software renderer, an image stretched once to the size it is drawn at and copied as it is
    // puts down the same pixels as the renderer stretching it on every copy, at a fraction of the cost
    const SDL_Rect part = source ? *source : SDL_Rect{0, 0, image.width(), image.height()};
    SDL_Texture* texture = m_software ? stretchedCopy(image, part, target, placed.degrees != 0) : nullptr;
    if (texture) {
        source = nullptr;  // the copy is the part, stretched
    } else {
        texture = image.whole();
    }
    if (!texture) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(m_renderer.get(), texture, source, &target, placed.degrees, nullptr, SDL_FLIP_NONE);
    ++m_stats.imagesDrawn;
    m_cleared = false;
}

bool SdlCanvas::hidesFrame(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) {
    // only a fill of one opaque colour is certain to set every pixel it covers whatever lay under it
    // (an image's copy may keep the alpha under it), and only one no clip cuts
    if (!m_software || !m_clips.empty() || tint.a != 255) return false;
    const Placement placed = placement(transform, size);
    const SDL_Rect area{int(placed.target.x), int(placed.target.y), int(placed.target.w), int(placed.target.h)};
    // the frame covered first: only a picture drawn over all of it is loaded to see what it holds
    if (area.x > 0 || area.y > 0 || area.x + area.w < int(m_frame.width) || area.y + area.h < int(m_frame.height)) {
        return false;
    }
    return oneColourArea(deviceImage(texture), placed, tint).has_value();
}

void SdlCanvas::drawImage(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) {
    copy(deviceImage(texture), nullptr, transform, size, tint);
}

void SdlCanvas::fillRect(const AffineTransform& transform, Size size, Color4B color) {
    if (color.a == 0) return;
    const Rect box = transform.apply(Rect(0, 0, size.width, size.height));
    const SDL_FPoint topLeft = toPixels({box.minX(), box.maxY()});
    const SDL_FRect target{topLeft.x, topLeft.y, box.size.width * m_mapping.scale, box.size.height * m_mapping.scale};
    // blending costs a product per channel and pixel: an opaque colour is set as it is, and so is
    // a translucent one on the frame still cleared to black, as the software renderer would blend it
    const Color4B shown = m_cleared && m_software ? overBlack(color) : color;
    SDL_SetRenderDrawBlendMode(m_renderer.get(), shown.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer.get(), shown.r, shown.g, shown.b, shown.a);
    SDL_RenderFillRectF(m_renderer.get(), &target);
    m_cleared = false;
}

void SdlCanvas::drawText(const TextStyle& style, std::string_view text, Color4B color, const AffineTransform& transform,
                         Size size, uint64_t version, std::unique_ptr<Texture::RendererData>& cache) {
    const float scale = m_mapping.contentScaleFactor > 0 ? m_mapping.contentScaleFactor : 1;
    // the fonts take the text whole: copied only when it is set again, not for each frame it shows in
    std::string copied;
    const auto whole = [&]() -> const std::string& {
        if (copied.size() != text.size()) copied.assign(text);
        return copied;
    };
    auto* image = dynamic_cast<TextImage*>(cache.get());
    if (!image || image->owner != m_number || image->version != version || image->contentScale != scale) {
        auto made = std::make_unique<TextImage>();
        made->owner = m_number;
        made->version = version;
        made->contentScale = scale;
        made->set = SdlFonts::shared().layOut(style, whole(), scale);
        image = made.get();
        cache = std::move(made);
    }
    const SetText& set = image->set;
    if (set.lines.empty() || set.width <= 0 || transform.a * transform.d == transform.b * transform.c) return;

    // the set text hangs from the top of the label's box, aligned across its width; a fixed
    // height cuts off what does not fit. Its pixel (px, py) lies at (x + px / scale, size.height - py / scale).
    const Size textSize{float(set.width) / scale, float(set.height()) / scale};
    const float shownHeight = std::min(textSize.height, size.height);
    const int shownRows = int(std::lround(shownHeight * scale));
    const float slack = size.width - textSize.width;
    const float x = style.alignment == TextAlignment::Left     ? 0
                    : style.alignment == TextAlignment::Center ? slack / 2
                                                               : slack;

    // only what can show is set: the part of the text under the visible area and the clip
    const Rect reach = transform.inverted().apply(shownArea());
    const float reachLeft = (reach.minX() - x) * scale, reachRight = (reach.maxX() - x) * scale;
    const float reachTop = (size.height - reach.maxY()) * scale, reachBottom = (size.height - reach.minY()) * scale;
    const Span columns = shownSpan(reachLeft, reachRight, set.width);
    const Span rows = shownSpan(reachTop, reachBottom, shownRows);
    if (columns.hi <= columns.lo || rows.hi <= rows.lo) return;
    const SDL_Rect& held = image->area;
    if (columns.lo < held.x || columns.hi > held.x + held.w || rows.lo < held.y || rows.hi > held.y + held.h) {
        const Span setColumns = spanToSet(columns, reachLeft, reachRight, set.width);
        const Span setRows = spanToSet(rows, reachTop, reachBottom, set.height());
        image->area = {setColumns.lo, setRows.lo, setColumns.hi - setColumns.lo, setRows.hi - setRows.lo};
        image->image = SdlImage();
        if (SdlSurface surface = SdlFonts::shared().render(style, whole(), scale, set, image->area)) {
            ++m_stats.textsRendered;
            ++m_stats.texturesCreated;
            m_stats.textPixels += int64_t(surface->w) * surface->h;
            image->image = SdlImage(m_renderer.get(), std::move(surface));
        }
    }
    if (image->image.width() == 0) return;  // not set again until what shows moves out of the area

    // the texture's rows down to the fixed height, placed where they lie in the whole text
    const int top = held.y, bottom = std::min(held.y + held.h, shownRows);
    const float left = x + float(held.x) / scale;
    const float lowest = bottom == shownRows ? size.height - shownHeight : size.height - float(bottom) / scale;
    AffineTransform placed = transform;
    placed.tx = transform.a * left + transform.c * lowest + transform.tx;
    placed.ty = transform.b * left + transform.d * lowest + transform.ty;
    const SDL_Rect source{0, 0, held.w, bottom - top};
    copy(image->image, &source, placed, {float(held.w) / scale, size.height - float(top) / scale - lowest}, color);
}

void SdlCanvas::pushClip(const Rect& designRect) {
    m_clips.push_back(m_clips.empty() ? designRect : intersection(m_clips.back(), designRect));
    applyClip();
}

void SdlCanvas::popClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void SdlCanvas::applyClip() {
    m_pixelClip.reset();
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer.get(), nullptr);
        return;
    }
    const Rect& clip = m_clips.back();
    const SDL_FPoint topLeft = toPixels({clip.minX(), clip.maxY()});
    const SDL_FPoint bottomRight = toPixels({clip.maxX(), clip.minY()});
    const SDL_Rect pixels{int(std::floor(topLeft.x)), int(std::floor(topLeft.y)),
                          std::max(0, int(std::ceil(bottomRight.x) - std::floor(topLeft.x))),
                          std::max(0, int(std::ceil(bottomRight.y) - std::floor(topLeft.y)))};
    SDL_RenderSetClipRect(m_renderer.get(), &pixels);
    m_pixelClip = pixels;
}

Rect SdlCanvas::visibleArea() const {
    return {m_mapping.visibleOrigin.x, m_mapping.visibleOrigin.y, m_mapping.visibleSize.width,
            m_mapping.visibleSize.height};
}

Rect SdlCanvas::shownArea() const {
    return m_clips.empty() ? visibleArea() : intersection(visibleArea(), m_clips.back());
}

bool SdlCanvas::mayShow(const Rect& designRect) const {
    if (!designRect.intersects(visibleArea())) return false;
    if (m_clips.empty()) return true;
    // an empty clip shows nothing (SDL would take it for no clip at all)
    const Rect& clip = m_clips.back();
    return clip.size.width > 0 && clip.size.height > 0 && designRect.intersects(clip);
}

}  // namespace engine
