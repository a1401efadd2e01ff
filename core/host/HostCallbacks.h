/*
 * Declares free functions in the shape JNI expects of instance natives: the calling thread's
 * environment, the object the method was called on, then the Java arguments, so each parameter
 * list has to agree with the signature it is registered under.
 */
#pragma once

#include <jni.h>

// The fourteen natives the host calls: registration, settings access, completion notices.
// registerAppNatives (engine/jni/JniGlue.h) binds them to a host class.
namespace HostCallbacks {

// The object arrives as a local reference, good only until this returns; keeping it longer takes a
// global one.
void getInstance(JNIEnv* env, jobject receiver, jobject host);
void setUserSettingString(JNIEnv* env, jobject receiver, jstring key, jstring value);
void setUserSettingInteger(JNIEnv* env, jobject receiver, jstring key, jint value);
void setUserSettingLong(JNIEnv* env, jobject receiver, jstring key, jlong value);
void setUserSettingBool(JNIEnv* env, jobject receiver, jstring key, jboolean value);
jboolean getUserSettingBool(JNIEnv* env, jobject receiver, jstring key);
jstring getUserSettingString(JNIEnv* env, jobject receiver, jstring key);
jint getUserSettingInteger(JNIEnv* env, jobject receiver, jstring key);
jlong getUserSettingLong(JNIEnv* env, jobject receiver, jstring key);
void isLoad(JNIEnv* env, jobject receiver);
void downloadEnd(JNIEnv* env, jobject receiver, jstring index);
void downloadEr(JNIEnv* env, jobject receiver);
void compliteRewarded(JNIEnv* env, jobject receiver);
void compliteShare(JNIEnv* env, jobject receiver);

}  // namespace HostCallbacks
