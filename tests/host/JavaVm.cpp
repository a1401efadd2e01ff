/*
 * Starts the one JVM of the test process and wraps the JNI calls the tests repeat. Two statics
 * made on first use carry it: the environment, and a global reference to the recording host's
 * class, which needs the environment first. A JNI environment belongs to one thread, so the
 * helpers must be called on the thread that called env() first.
 */
#include "tests/host/JavaVm.h"

#include <cstdlib>
#include <iterator>

#include "engine/io/FileUtils.h"
#include "engine/jni/JniGlue.h"
#include "tests/support/TestSupport.h"

namespace hosttest {

JNIEnv* env() {
    static JNIEnv* environment = [] {
        // Static, so the folder outlives the lambda and lasts as long as the process. The path is
        // set before the JVM starts, so no host can reach the settings earlier.
        static testsupport::TempDir data;
        engine::FileUtils::shared().setWritablePath(data.path());
        // The options keep a bare pointer into this string, so it must live until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + RECORDING_HOSTS_JAR;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};  // the JVM leaves process signals alone
        // The last field makes the JVM refuse to start on an option it does not know, instead of
        // ignoring it.
        JavaVMInitArgs args{JNI_VERSION_1_6, int(std::size(options)), options, JNI_FALSE};
        JavaVM* vm = nullptr;
        JNIEnv* made = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &args) != JNI_OK) std::abort();
        return made;
    }();
    return environment;
}

jclass recordingHostClass() {
    static jclass cls = [] {
        // FindClass gives a local reference; only a global one may be kept in a static. A class
        // that is not found stays null through NewGlobalRef and ends in the abort. The natives are
        // registered here, once, before any host object exists.
        auto found = static_cast<jclass>(env()->NewGlobalRef(env()->FindClass("soundboard/test/RecordingHost")));
        if (!found || !registerAppNatives(env(), found)) std::abort();
        return found;
    }();
    return cls;
}

jobject registeredHost() {
    JNIEnv* e = env();
    jclass cls = recordingHostClass();
    jobject host = e->NewObject(cls, e->GetMethodID(cls, "<init>", "()V"));
    // The new object is both the receiver and the argument. A later registration takes the place
    // of this one.
    e->CallVoidMethod(host, e->GetMethodID(cls, "getInstance", "(Ljava/lang/Object;)V"), host);
    return host;
}

namespace {
jmethodID staticMethod(const char* name, const char* signature) {
    return env()->GetStaticMethodID(recordingHostClass(), name, signature);
}
}  // namespace

void clearCalls() { env()->CallStaticVoidMethod(recordingHostClass(), staticMethod("clear", "()V")); }

int callCount() { return env()->CallStaticIntMethod(recordingHostClass(), staticMethod("count", "()I")); }

std::string callMethod(int i) {
    auto name = static_cast<jstring>(
        env()->CallStaticObjectMethod(recordingHostClass(), staticMethod("method", "(I)Ljava/lang/String;"), i));
    const char* utf = env()->GetStringUTFChars(name, nullptr);  // method names are BMP text
    // Copied before the release, after which the characters may no longer be read.
    std::string result(utf);
    env()->ReleaseStringUTFChars(name, utf);
    return result;
}

jobject callArg(int i, int j) {
    return env()->CallStaticObjectMethod(recordingHostClass(), staticMethod("arg", "(II)Ljava/lang/Object;"), i, j);
}

jstring javaString(const std::u16string& text) {
    // The length counts UTF-16 units, so an emoji outside the BMP counts as two.
    return env()->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
}

// Calls the equals of a's own class, so strings compare by content and not by identity. The
// receiver a must not be null.
bool javaEquals(jobject a, jobject b) {
    jclass object = env()->FindClass("java/lang/Object");
    return env()->CallBooleanMethod(a, env()->GetMethodID(object, "equals", "(Ljava/lang/Object;)Z"), b) == JNI_TRUE;
}

int intValue(jobject boxed) {
    jclass integer = env()->FindClass("java/lang/Integer");
    return env()->CallIntMethod(boxed, env()->GetMethodID(integer, "intValue", "()I"));
}

std::u16string chars(jstring text) {
    const jsize length = env()->GetStringLength(text);
    const jchar* data = env()->GetStringChars(text, nullptr);
    // GetStringChars promises no terminating zero, so the length is passed along.
    std::u16string result(reinterpret_cast<const char16_t*>(data), size_t(length));
    env()->ReleaseStringChars(text, data);
    return result;
}

}  // namespace hosttest
