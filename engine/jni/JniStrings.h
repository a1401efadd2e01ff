#pragma once

#include <jni.h>

#include <string>

namespace engine {

// Host strings and native UTF-8 text, converted through UTF-16: the JNI "UTF" functions speak
// modified UTF-8, which writes characters outside the BMP (emoji) and NUL differently.
// Ill-formed input becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const char16_t* utf16, size_t length);

// A new local reference; null only when the VM is out of memory.
jstring toJavaString(JNIEnv* env, const std::string& utf8);
// "" for a null reference.
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace engine
