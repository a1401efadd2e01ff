/*
 * Binds a native-method table to a Java class, reporting failure as false.
 */
#include "engine/jni/JniGlue.h"

#include "engine/base/Log.h"

namespace engine {

bool bindNatives(JNIEnv* env, jclass hostClass, const JNINativeMethod* methods, size_t count, const char* whose) {
    if (env->RegisterNatives(hostClass, methods, jint(count)) == JNI_OK) return true;
    // Left pending, it would surface in Java despite the false result.
    env->ExceptionClear();  // NoSuchMethodError
    log("The host class lacks one of %s native methods", whose);
    return false;
}

}  // namespace engine
