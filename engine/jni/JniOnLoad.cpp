// Runs when the host loads the library: binds the engine's and the app's natives, and what the app
// answers the desktop host beyond them, to the host class.
#include <string>

#include "engine/base/Log.h"
#include "engine/jni/JniGlue.h"
#include "engine/jni/JniStrings.h"

namespace {

// The host class's name from the system property, in the slashed form FindClass wants.
std::string hostClassName(JNIEnv* env) {
    std::string name = "soundboard.host.DesktopHost";
    jclass system = env->FindClass("java/lang/System");
    jmethodID getProperty = env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring key = engine::toJavaString(env, "soundboard.hostClass");
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, key));
    if (value) name = engine::fromJavaString(env, value);
    for (char& c : name) c = c == '.' ? '/' : c;
    env->DeleteLocalRef(value);
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(system);
    return name;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    const std::string name = hostClassName(env);
    jclass hostClass = env->FindClass(name.c_str());
    if (!hostClass) {
        env->ExceptionClear();
        engine::log("No host class %s to bind the natives to", name.c_str());
        return JNI_ERR;
    }
    const bool bound = engine::registerEngineNatives(env, hostClass) && registerAppNatives(env, hostClass) &&
                       registerDesktopNatives(env, hostClass);
    env->DeleteLocalRef(hostClass);
    return bound ? JNI_VERSION_1_6 : JNI_ERR;
}
