#pragma once

// What the app carries for its store page and its two contact addresses; neutral until the app
// is published under its own names.
namespace AppConfig {

inline constexpr char storeHost[] = "store.soundboard.example";
inline constexpr char storeAppId[] = "app.soundboard.desktop";
inline constexpr char addSoundContactAddress[] = "sounds@soundboard.example";
inline constexpr char rightsContactAddress[] = "rights@soundboard.example";

}  // namespace AppConfig
