/*
 * Carries calls from the native side to the Java host. createNative stores the virtual machine, a
 * global reference to the host and its method IDs, and has to run before a call can get through.
 * Each outgoing call first asks hostCall for the current thread's environment, then converts its
 * strings, calls the host method, clears what it threw and drops the local references. When
 * hostCall returns null the call is logged and skipped, and getConnectNetwork answers false.
 */
#include "core/host/NativeAndroid.h"

#include <vector>

#include "core/settings/UserSettings.h"
#include "engine/base/Log.h"
#include "engine/jni/JniStrings.h"

NativeAndroid* NativeAndroid::android = nullptr;

namespace {

// Detaches, when the thread exits, a thread that getJniEnv attached.
struct AttachedThread {
    // Stays null on a thread that was already attached, so the destructor leaves that one alone.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// A host method that threw: its exception is reported and cleared so the engine carries on.
void clearHostException(JNIEnv* env, const char* name) {
    // A pending exception has to be cleared before most other JNI calls may be made on this
    // thread.
    if (!env->ExceptionCheck()) return;
    engine::log("Host method %s threw", name);
    env->ExceptionDescribe();
    env->ExceptionClear();
}

}  // namespace

NativeAndroid* NativeAndroid::getAndroid() {
    if (!android) android = new NativeAndroid();
    return android;
}

void NativeAndroid::createNative(JNIEnv* env, jobject host) {
    env->GetJavaVM(&virtualMachine);
    // The new global reference is made before the old one is deleted, so the host can register
    // again without a moment when hostObject refers to nothing.
    jobject previous = hostObject;
    hostObject = env->NewGlobalRef(host);
    if (previous) env->DeleteGlobalRef(previous);
    jclass hostClass = env->GetObjectClass(host);
    struct Lookup {
        jmethodID* field;
        const char* name;
        const char* signature;
    };
    // Each row ties a field to the Java name and signature it is looked up by. The escaped bytes
    // in the first name are part of what GetMethodID searches for.
    const Lookup lookups[] = {
        {&openAddressMethod, "openURL\xD0\xA1", "(Ljava/lang/String;)V"},
        {&mailMethod, "sendMailMessage", "(Ljava/lang/String;)V"},
        {&videoMethod, "showVideo", "()V"},
        {&connectivityMethod, "getInternetConnect", "()Z"},
        {&settingsMethod, "getSetting", "()V"},
        {&shareMethod, "share_android", "(Ljava/lang/String;Ljava/lang/String;II)V"},
        {&downloadMethod, "start_download", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {&analyticsMethod, "flurryCheckEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    };
    for (const Lookup& lookup : lookups) {
        *lookup.field = env->GetMethodID(hostClass, lookup.name, lookup.signature);
        // A missing method leaves only its own field null, which hostCall tests, so the other
        // methods still work. The pending error must go before the next GetMethodID.
        if (!*lookup.field) {
            env->ExceptionClear();  // NoSuchMethodError: that call will log instead
            engine::log("The host has no method %s%s", lookup.name, lookup.signature);
        }
    }
    env->DeleteLocalRef(hostClass);
}

JNIEnv* NativeAndroid::getJniEnv() {
    if (!virtualMachine) return nullptr;
    JNIEnv* env = nullptr;
    // Succeeds on a thread that is already attached, such as one that came in from Java; nothing
    // is recorded for it.
    if (virtualMachine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(">>>TimerThread"), nullptr};
    if (virtualMachine->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    // Set only after this method's own attach succeeded, so the thread's exit undoes exactly that
    // attach.
    attachedThread.vm = virtualMachine;
    return env;
}

JNIEnv* NativeAndroid::hostCall(jmethodID method, const char* name) {
    if (!hostObject || !method) {
        engine::log("No host to call %s: it has not registered", name);
        return nullptr;
    }
    JNIEnv* env = getJniEnv();
    if (!env) engine::log("No environment to call %s from this thread", name);
    return env;
}

void NativeAndroid::callVoid(jmethodID method, const char* name, const std::string* strings, int count) {
    JNIEnv* env = hostCall(method, name);
    if (!env) return;
    // With a count of 0 the list is empty and `strings` is never read, which is why calls without
    // arguments may pass nullptr.
    std::vector<jvalue> args(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) args[size_t(i)].l = engine::toJavaString(env, strings[i]);
    env->CallVoidMethodA(hostObject, method, args.data());
    clearHostException(env, name);
    // A natively attached thread has no Java frame to return to, so local references left here
    // would pile up until it detaches.
    for (const jvalue& arg : args) env->DeleteLocalRef(arg.l);
}

void NativeAndroid::openURL(std::string address) { callVoid(openAddressMethod, "openURL\xD0\xA1", &address, 1); }

void NativeAndroid::sendMessage(std::string address) { callVoid(mailMethod, "sendMailMessage", &address, 1); }

void NativeAndroid::openRewarded() { callVoid(videoMethod, "showVideo", nullptr, 0); }

bool NativeAndroid::getConnectNetwork() {
    JNIEnv* env = hostCall(connectivityMethod, "getInternetConnect");
    if (!env) return false;
    const jboolean answer = env->CallBooleanMethod(hostObject, connectivityMethod);
    clearHostException(env, "getInternetConnect");
    return answer == JNI_TRUE;
}

void NativeAndroid::getSetting() { callVoid(settingsMethod, "getSetting", nullptr, 0); }

void NativeAndroid::startDownload(std::string archive, std::string index) {
    // The order here is the order of the Java arguments; the array outlives the call because
    // callVoid finishes with it before returning.
    const std::string strings[] = {std::move(archive), std::move(index)};
    callVoid(downloadMethod, "start_download", strings, 2);
}

// Goes its own way instead of through callVoid, which passes strings only, while this host method
// also takes two ints.
void NativeAndroid::sharing(std::string picture, std::string sound) {
    JNIEnv* env = hostCall(shareMethod, "share_android");
    if (!env) return;
    const bool videoSharing = UserSettings::shared()->getBoolForKey("video_sharing_apple_and_google");
    // The setting picks the numbers as a pair: 90 and 175 when it is on, 75 and 211 when it is
    // off.
    const jint first = videoSharing ? 90 : 75, second = videoSharing ? 175 : 211;
    jstring pictureText = engine::toJavaString(env, picture);
    jstring soundText = engine::toJavaString(env, sound);
    env->CallVoidMethod(hostObject, shareMethod, pictureText, soundText, first, second);
    clearHostException(env, "share_android");
    env->DeleteLocalRef(pictureText);
    env->DeleteLocalRef(soundText);
}

void NativeAndroid::flurry(std::string first, std::string second, std::string third) {
    const std::string strings[] = {std::move(first), std::move(second), std::move(third)};
    callVoid(analyticsMethod, "flurryCheckEvent", strings, 3);
}
