#pragma once

#include <jni.h>

#include <cstddef>

// The host class carries the engine's natives and the app's; the library binds both to it when it
// is loaded, naming the class with the system property "soundboard.hostClass" (a binary name, as
// "soundboard.host.DesktopHost", which is also the default).
namespace engine {

// One entry of a RegisterNatives table.
inline JNINativeMethod nativeMethod(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// Binds a table of natives to the class; false (and logged, naming `whose`) when the class lacks one.
bool bindNatives(JNIEnv* env, jclass hostClass, const JNINativeMethod* methods, size_t count, const char* whose);
template <size_t N>
bool bindNatives(JNIEnv* env, jclass hostClass, const JNINativeMethod (&methods)[N], const char* whose) {
    return bindNatives(env, hostClass, methods, N, whose);
}

// Binds the engine's natives (start, frame loop, driver) to the class; false when one is missing.
bool registerEngineNatives(JNIEnv* env, jclass hostClass);

}  // namespace engine

// The app's natives, bound by the app; false when one is missing.
bool registerAppNatives(JNIEnv* env, jclass hostClass);
// What the app answers the desktop host beyond them (its scripts, its downloads), bound to it only.
bool registerDesktopNatives(JNIEnv* env, jclass hostClass);
