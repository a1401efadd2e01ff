#pragma once

#include <jni.h>

#include <string>

namespace hosttest {

// The process's JVM, made on first use with the recording hosts on its class path, and the
// engine thread's environment (this thread's).
JNIEnv* env();

// Helpers over the recording host's static record of calls.
jclass recordingHostClass();
// A new RecordingHost, registered with the native side as the host.
jobject registeredHost();
void clearCalls();
int callCount();
std::string callMethod(int i);
jobject callArg(int i, int j);
// A Java string from UTF-16 the compiler encoded, not through the code under test.
jstring javaString(const std::u16string& text);
bool javaEquals(jobject a, jobject b);
int intValue(jobject boxed);
std::u16string chars(jstring text);

}  // namespace hosttest
