// What a scripted driver asks the app beyond the host's own natives.
#include "core/settings/UserSettings.h"
#include "engine/jni/JniGlue.h"
#include "engine/jni/JniStrings.h"

namespace {

// a getter reads an absent key as "", false or 0, as it reads a key that holds one of those
jboolean hasUserSetting(JNIEnv* env, jobject, jstring key) {
    return UserSettings::shared()->hasValueForKey(engine::fromJavaString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

}  // namespace

bool registerAppDriverNatives(JNIEnv* env, jclass hostClass) {
    const JNINativeMethod methods[] = {
        engine::nativeMethod("hasUserSetting", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&hasUserSetting)),
    };
    return engine::bindNatives(env, hostClass, methods, "the app's driver");
}
