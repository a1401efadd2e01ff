/*
 * Builds a tap-catching cover with one image for both item states, so pressing it shows no change.
 */
#include "core/scene/ScreenCover.h"

#include <utility>

engine::Menu* screenCover(const std::string& image, engine::ImageMenuItem::Callback tap) {
    engine::ImageMenuItem* cover = engine::ImageMenuItem::create(image, image, std::move(tap));
    cover->setAnchorPoint({0, 0});
    cover->setScale(700);
    return engine::Menu::create({cover});
}
