#pragma once

#include <algorithm>

// The room a row leaves its picture, measured from the app's layout: a sound row's picture
// (core/scene/SoundList.cpp) and a menu row's icon (core/scene/CategoryMenu.cpp, addMenuRow) sit
// alike, centred at 0.35 of the layout width with their texts starting at 0.4 of it, in rows a
// fifth of the list high. A picture is drawn unscaled, its pixels over the content scale
// (engine/nodes/Sprite.cpp), so the room in points becomes pixels at the content scale of a
// high-density screen. tests/core/scene/RowPictureRoom_test.cpp lays the rows out and holds these
// figures to what it finds.
namespace check::row {

// The design canvas, in points (core/shell/AppShell.cpp), and the screen the app is laid out for:
// the 9:16 portrait phone of the default frame (engine/app/Display.h), which a script's and the
// desktop host's frames are too.
constexpr double kDesignWidth = 480, kDesignHeight = 320;
constexpr double kFrameWidth = 450, kFrameHeight = 800;

// The no-border policy scales the canvas to fill the frame, so that a portrait frame shows the
// canvas's full height and the middle of its width.
constexpr double kFrameScale = std::max(kFrameWidth / kDesignWidth, kFrameHeight / kDesignHeight);
constexpr double kVisibleWidth = kFrameWidth / kFrameScale, kVisibleHeight = kFrameHeight / kFrameScale;
constexpr double kVisibleLeft = (kDesignWidth - kVisibleWidth) / 2;
// core/scene/Frame.cpp, computeLayoutWidth on a narrow screen
constexpr double kLayoutWidth = 2 * kVisibleLeft + kVisibleWidth;

constexpr double kPictureX = 0.35 * kLayoutWidth;
constexpr double kTextX = 0.4 * kLayoutWidth;
// the list is 0.87 of the visible height (Frame.cpp, buildListView), a row a fifth of it
constexpr double kRowHeight = 0.2 * 0.87 * kVisibleHeight;

// Centred, the picture may reach as far left as right: to the nearer of the screen's left edge and
// the texts. Up and down it may reach the rows above and below.
constexpr double kRoomWidthPoints = 2 * std::min(kPictureX - kVisibleLeft, kTextX - kPictureX);
constexpr double kRoomHeightPoints = kRowHeight;

// The content scale of a frame over 768 pixels high, every phone's now (AppShell.cpp: the large
// reference, 2048 x 1536, over the design size, the smaller quotient).
constexpr double kPixelsPerPoint = std::min(1536 / kDesignHeight, 2048 / kDesignWidth);

// The largest picture the row has room for, in whole pixels.
constexpr int kMostWidth = int(kRoomWidthPoints * kPixelsPerPoint + 1e-9);
constexpr int kMostHeight = int(kRoomHeightPoints * kPixelsPerPoint + 1e-9);

// The shipped pictures' side: 34 points (resources/art/pictures.py), a point inside the room on
// each side. A picture under half of it draws small in its row.
constexpr int kShippedSide = 145;

}  // namespace check::row
