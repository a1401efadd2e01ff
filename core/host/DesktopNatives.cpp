// What the desktop host asks the app beyond the host's own natives: for its scripts, whether a
// setting is stored; for its downloads, whether a fetched file is a catalogue, the unpacking of a
// pack by the same reader the checker uses, and which packs a save records.
#include "core/catalogue/Catalogue.h"
#include "core/packs/PackUnpack.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/UserSettings.h"
#include "engine/jni/JniGlue.h"
#include "engine/jni/JniStrings.h"

namespace {

// names in a log line are cut to this many bytes: a hostile pack's run to tens of thousands
constexpr size_t kLongestNameShown = 200;

// a getter reads an absent key as "", false or 0, as it reads a key that holds one of those
jboolean hasUserSetting(JNIEnv* env, jobject, jstring key) {
    return UserSettings::shared()->hasValueForKey(engine::fromJavaString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

// by the rule that chooses the catalogue in use, so that no copy replaces one the app would read
jboolean isCatalogueFile(JNIEnv* env, jobject, jstring path) {
    return readsAsDownloadedCatalogue(engine::fromJavaString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

void throwJava(JNIEnv* env, const char* className, const std::string& message) {
    jclass type = env->FindClass(className);
    if (!type) return;  // NoClassDefFoundError is pending
    jmethodID make = env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V");
    jstring text = engine::toJavaString(env, message);
    if (make && text) env->Throw(static_cast<jthrowable>(env->NewObject(type, make, text)));
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(type);
}

std::string described(const packs::PackRefusal& refusal) {
    if (refusal.entry.empty()) return refusal.reason;
    const bool cut = refusal.entry.size() > kLongestNameShown;
    return refusal.reason + ": " + refusal.entry.substr(0, kLongestNameShown) + (cut ? "..." : "");
}

// the files' relative paths in the zip's order; PackArchive.Refused for what the pack holds,
// IOException for a failure of the disk
jobjectArray unpackPack(JNIEnv* env, jclass, jstring zip, jstring folder, jlong maxFiles, jlong maxBytes,
                        jlong maxRatio) {
    const packs::Unpacked unpacked =
        packs::unpackPack(engine::fromJavaString(env, zip), engine::fromJavaString(env, folder),
                          {uint64_t(maxFiles), uint64_t(maxBytes), uint64_t(maxRatio)});
    if (unpacked.refusal) {
        throwJava(env, "soundboard/host/PackArchive$Refused", described(*unpacked.refusal));
        return nullptr;
    }
    if (!unpacked.failure.empty()) {
        throwJava(env, "java/io/IOException", unpacked.failure);
        return nullptr;
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray files = env->NewObjectArray(jsize(unpacked.files.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (size_t i = 0; files && i < unpacked.files.size(); ++i) {
        jstring file = engine::toJavaString(env, unpacked.files[i]);
        env->SetObjectArrayElement(files, jsize(i), file);
        env->DeleteLocalRef(file);
    }
    return files;
}

// the "download" value of the save at this path, as the app would load it, backup included
jstring savedDownloads(JNIEnv* env, jclass, jstring settingsFile) {
    const LoadedSettings loaded = loadSettingsFile(engine::fromJavaString(env, settingsFile));
    const engine::PlistValue* download = loaded.found ? loaded.entries.find("download") : nullptr;
    return engine::toJavaString(env, download && download->isText() ? download->asText() : "");
}

}  // namespace

bool registerDesktopNatives(JNIEnv* env, jclass hostClass) {
    const JNINativeMethod methods[] = {
        engine::nativeMethod("hasUserSetting", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&hasUserSetting)),
        engine::nativeMethod("isCatalogueFile", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&isCatalogueFile)),
        engine::nativeMethod("unpackPack", "(Ljava/lang/String;Ljava/lang/String;JJJ)[Ljava/lang/String;",
                             reinterpret_cast<void*>(&unpackPack)),
        engine::nativeMethod("savedDownloads", "(Ljava/lang/String;)Ljava/lang/String;",
                             reinterpret_cast<void*>(&savedDownloads)),
    };
    return engine::bindNatives(env, hostClass, methods, "the desktop host's");
}
