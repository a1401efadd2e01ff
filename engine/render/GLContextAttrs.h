#pragma once

namespace engine {

// The bits of each buffer the GL context is asked for; set before the view exists.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

}  // namespace engine
