#pragma once

#include <jni.h>

// The host class carries the engine's natives and the app's; the library binds both to it when it
// is loaded, naming the class with the system property "soundboard.hostClass" (a binary name, as
// "soundboard.host.DesktopHost", which is also the default).
namespace engine {

// One entry of a RegisterNatives table.
inline JNINativeMethod nativeMethod(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// Binds the engine's natives (start, frame loop, driver) to the class; false when one is missing.
bool registerEngineNatives(JNIEnv* env, jclass hostClass);

}  // namespace engine

// The app's natives, bound by the app; false when one is missing.
bool registerAppNatives(JNIEnv* env, jclass hostClass);
