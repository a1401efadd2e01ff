#pragma once

// The app's start hook: the engine calls it once when the host starts the engine, with the host's
// native-method environment. The app defines it; it creates the application object.
void applicationStartHook(void* nativeEnvironment);
