#pragma once

#include <jni.h>

#include <string>

// The one way the native side calls the host: the host object and its methods, looked up once
// when the host registers, each outgoing call one call of a host method.
class NativeAndroid {
public:
    // Created zero-filled on first use, never freed.
    static NativeAndroid* getAndroid();

    // Registration: keeps the host (a global reference) and looks up its eight methods. A second
    // registration replaces every handle.
    void createNative(JNIEnv* env, jobject host);
    // The calling thread's environment, attaching the thread when it is not attached yet (and
    // detaching it again when it exits); null when attaching fails or nothing has registered.
    JNIEnv* getJniEnv();

    void openURL(std::string address);
    void sendMessage(std::string address);
    void openRewarded();
    // True when the host answers true; false when it cannot be asked.
    bool getConnectNetwork();
    void getSetting();
    void startDownload(std::string archive, std::string index);
    void sharing(std::string picture, std::string sound);
    void flurry(std::string first, std::string second, std::string third);

private:
    NativeAndroid() = default;
    // The environment for calling `method`, or null (logged) when the host cannot be called.
    JNIEnv* hostCall(jmethodID method, const char* name);
    void callVoid(jmethodID method, const char* name, const std::string* strings, int count);

    static NativeAndroid* android;

    jmethodID analyticsMethod = nullptr;
    jmethodID openAddressMethod = nullptr;
    jmethodID mailMethod = nullptr;
    jmethodID videoMethod = nullptr;
    jmethodID connectivityMethod = nullptr;
    jmethodID shareMethod = nullptr;
    jmethodID settingsMethod = nullptr;
    jmethodID downloadMethod = nullptr;
    jobject hostObject = nullptr;  // a global reference, kept for the life of the process
    JavaVM* virtualMachine = nullptr;
};
