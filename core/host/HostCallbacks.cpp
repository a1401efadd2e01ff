/*
 * Lets the Java host reach the app through JNI: its calls either read and write user settings or
 * report an event to the scene. Settings calls convert the key and go straight to the shared
 * store, so they work without a scene. Event calls first ask for the live scene and are logged and
 * dropped when there is none. registerAppNatives() ties the Java method names to these functions,
 * so it has to run before Java calls one of them.
 */
#include "core/host/HostCallbacks.h"

#include <cstdint>

#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "core/settings/Coins.h"
#include "core/settings/UserSettings.h"
#include "core/shell/SM.h"
#include "engine/base/Log.h"
#include "engine/jni/JniGlue.h"
#include "engine/jni/JniStrings.h"

using engine::fromJavaString;

namespace {

// The live scene for a notice; null (and logged) before the scene has registered.
HelloWorld* sceneFor(const char* notice) {
    // Looked up again for each notice rather than kept, so no scene pointer outlives the call;
    // callers must check for null.
    HelloWorld* scene = SM::shared()->returnHello();
    if (!scene) engine::log("%s arrived before the scene exists; ignored", notice);
    return scene;
}

}  // namespace

namespace HostCallbacks {

// `host` is the call's argument, the unnamed jobject its receiver. JNI makes it a local reference,
// which ends when this call returns; keeping it longer takes a global one.
void getInstance(JNIEnv* env, jobject, jobject host) { NativeAndroid::getAndroid()->createNative(env, host); }

void setUserSettingString(JNIEnv* env, jobject, jstring key, jstring value) {
    UserSettings::shared()->setStringForKey(fromJavaString(env, key), fromJavaString(env, value));
}

void setUserSettingInteger(JNIEnv* env, jobject, jstring key, jint value) {
    UserSettings::shared()->setIntegerForKey(fromJavaString(env, key), value);
}

// Values beyond 32 bits wrap rather than saturate: 4294967297 is stored as 1, and 2147483648 as
// -2147483648.
void setUserSettingLong(JNIEnv* env, jobject, jstring key, jlong value) {
    // the store keeps the low 32 bits, read as a signed number
    UserSettings::shared()->setLongForKey(fromJavaString(env, key), long(int32_t(uint32_t(uint64_t(value)))));
}

void setUserSettingBool(JNIEnv* env, jobject, jstring key, jboolean value) {
    UserSettings::shared()->setBoolForKey(fromJavaString(env, key), value == JNI_TRUE);
}

jboolean getUserSettingBool(JNIEnv* env, jobject, jstring key) {
    return UserSettings::shared()->getBoolForKey(fromJavaString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

jstring getUserSettingString(JNIEnv* env, jobject, jstring key) {
    return engine::toJavaString(env, UserSettings::shared()->getStringForKey(fromJavaString(env, key)));
}

jint getUserSettingInteger(JNIEnv* env, jobject, jstring key) {
    return UserSettings::shared()->getIntegerForKey(fromJavaString(env, key));
}

// Narrowing before widening gives the same answer whatever the width of long: a stored 4294967295
// comes back as -1.
jlong getUserSettingLong(JNIEnv* env, jobject, jstring key) {
    // a signed 32-bit number, as the store reads it, widened with its sign
    return jlong(int32_t(UserSettings::shared()->getLongForKey(fromJavaString(env, key))));
}

// Despite the shared name, this runs the scene's endLoadSettigs(), not HelloWorld::isLoad(), which
// queues the packs.
void isLoad(JNIEnv*, jobject) {
    if (HelloWorld* scene = sceneFor("isLoad")) scene->endLoadSettigs();
}

void downloadEnd(JNIEnv* env, jobject, jstring index) {
    if (HelloWorld* scene = sceneFor("downloadEnd")) scene->downloadEnd(fromJavaString(env, index));
}

void downloadEr(JNIEnv*, jobject) {
    if (HelloWorld* scene = sceneFor("downloadEr")) scene->downloadEr();
}

// With no scene it returns before touching the settings, so the balance stays as it was.
void compliteRewarded(JNIEnv*, jobject) {
    HelloWorld* scene = sceneFor("compliteRewarded");
    if (!scene) return;
    UserSettings* settings = UserSettings::shared();
    // The notice carries no amount: the reward is whatever "addCoin" holds now, so it must be
    // stored before the notice comes. It is not cleared here, and a second notice reads it again.
    const int reward = settings->getIntegerForKey("addCoin");
    if (reward < 0) engine::log("A reward of %d coins (addCoin) counts as none", reward);
    // Stored and flushed before updateMoney(), so the scene is told only once the store holds the
    // new balance.
    settings->setLongForKey("coins", coinsAfterEarning(settings->getLongForKey("coins"), reward));
    settings->flush();
    scene->updateMoney();
}

void compliteShare(JNIEnv*, jobject) {
    if (HelloWorld* scene = sceneFor("compliteShare")) scene->updateShare();
}

}  // namespace HostCallbacks

bool registerAppNatives(JNIEnv* env, jclass hostClass) {
    using namespace HostCallbacks;
    using engine::nativeMethod;
    // The casts to void* hide the parameter types from the compiler, so each signature must be
    // kept in step with its function by hand: "(Ljava/lang/String;J)V" stands for a jstring and a
    // jlong after the environment and receiver, returning nothing.
    const JNINativeMethod methods[] = {
        nativeMethod("getInstance", "(Ljava/lang/Object;)V", reinterpret_cast<void*>(&getInstance)),
        nativeMethod("setUserSettingString", "(Ljava/lang/String;Ljava/lang/String;)V",
                     reinterpret_cast<void*>(&setUserSettingString)),
        nativeMethod("setUserSettingInteger", "(Ljava/lang/String;I)V",
                     reinterpret_cast<void*>(&setUserSettingInteger)),
        nativeMethod("setUserSettingLong", "(Ljava/lang/String;J)V", reinterpret_cast<void*>(&setUserSettingLong)),
        nativeMethod("setUserSettingBool", "(Ljava/lang/String;Z)V", reinterpret_cast<void*>(&setUserSettingBool)),
        nativeMethod("getUserSettingBool", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&getUserSettingBool)),
        nativeMethod("getUserSettingString", "(Ljava/lang/String;)Ljava/lang/String;",
                     reinterpret_cast<void*>(&getUserSettingString)),
        nativeMethod("getUserSettingInteger", "(Ljava/lang/String;)I", reinterpret_cast<void*>(&getUserSettingInteger)),
        nativeMethod("getUserSettingLong", "(Ljava/lang/String;)J", reinterpret_cast<void*>(&getUserSettingLong)),
        nativeMethod("isLoad", "()V", reinterpret_cast<void*>(&isLoad)),
        nativeMethod("downloadEnd", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&downloadEnd)),
        nativeMethod("downloadEr", "()V", reinterpret_cast<void*>(&downloadEr)),
        nativeMethod("compliteRewarded", "()V", reinterpret_cast<void*>(&compliteRewarded)),
        nativeMethod("compliteShare", "()V", reinterpret_cast<void*>(&compliteShare)),
    };
    return engine::bindNatives(env, hostClass, methods, "the app's");
}
