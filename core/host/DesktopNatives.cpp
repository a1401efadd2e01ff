// What the desktop host asks the app beyond the host's own natives: for its scripts, whether a
// setting is stored; for its downloads, whether a fetched file is a catalogue.
#include "core/catalogue/Catalogue.h"
#include "core/settings/UserSettings.h"
#include "engine/jni/JniGlue.h"
#include "engine/jni/JniStrings.h"

namespace {

// a getter reads an absent key as "", false or 0, as it reads a key that holds one of those
jboolean hasUserSetting(JNIEnv* env, jobject, jstring key) {
    return UserSettings::shared()->hasValueForKey(engine::fromJavaString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

// by the rule that chooses the catalogue in use, so that no copy replaces one the app would read
jboolean isCatalogueFile(JNIEnv* env, jobject, jstring path) {
    return readsAsDownloadedCatalogue(engine::fromJavaString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

}  // namespace

bool registerDesktopNatives(JNIEnv* env, jclass hostClass) {
    const JNINativeMethod methods[] = {
        engine::nativeMethod("hasUserSetting", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&hasUserSetting)),
        engine::nativeMethod("isCatalogueFile", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&isCatalogueFile)),
    };
    return engine::bindNatives(env, hostClass, methods, "the desktop host's");
}
