// The engine's natives on the host class: start (the start hook and launch), the frame loop, and
// the driver's touch, screenshot, tree dump and finding what is on screen.

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/Display.h"
#include "engine/app/StartHook.h"
#include "engine/app/TapTarget.h"
#include "engine/app/TreeDump.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/jni/JniGlue.h"
#include "engine/jni/JniStrings.h"
#include "engine/render/SdlInput.h"
#include "engine/render/SdlWait.h"

namespace engine {

namespace {

jboolean engineStart(JNIEnv* env, jobject, jstring resources, jstring content, jstring writable, jint width,
                     jint height, jboolean headless) {
    FileUtils::shared().setResourceRoot(fromJavaString(env, resources));
    FileUtils::shared().setContentRoot(fromJavaString(env, content));
    FileUtils::shared().setWritablePath(fromJavaString(env, writable));
    applicationStartHook(env);
    Application* app = Application::getInstance();
    if (!app) return JNI_FALSE;
    // a window asked for and not opened ends the start; an offscreen frame not made leaves the app
    // running without drawing
    const bool offscreen = headless == JNI_TRUE;
    const bool launched = app->run([&] {
        if (openDisplay({offscreen, {float(width), float(height)}, "Soundboard", "Smirkface.png"})) return true;
        if (offscreen) log("No frame could be made; the app runs without drawing");
        return offscreen;
    });
    return launched ? JNI_TRUE : JNI_FALSE;
}

void engineStep(JNIEnv*, jobject, jfloat dt) { Director::getInstance()->step(dt); }

jdouble engineIdleSeconds(JNIEnv*, jobject) { return Director::getInstance()->secondsUntilNextStep(); }

jboolean engineWaitWindow(JNIEnv*, jobject, jdouble seconds) {
    return waitForWindowEvent(seconds) ? JNI_TRUE : JNI_FALSE;
}

void engineWakeWindow(JNIEnv*, jobject) { wakeWindowWait(); }

jboolean enginePollWindow(JNIEnv*, jobject) {
    Director* director = Director::getInstance();
    const Size frame = director->getOpenGLView() ? director->getOpenGLView()->getFrameSize() : Size();
    return pollWindowInput(
               frame,
               [director](const PixelTouch& touch) { director->handleTouch(touch.phase, touch.id, touch.pixel); },
               [director] { director->setNeedsRedraw(); })
               ? JNI_TRUE
               : JNI_FALSE;
}

void engineBackground(JNIEnv*, jobject) {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void engineForeground(JNIEnv*, jobject) {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

// phase: 0 began, 1 moved, 2 ended, 3 cancelled; a point in design coordinates
void engineTouch(JNIEnv*, jobject, jint phase, jfloat x, jfloat y) {
    Director* director = Director::getInstance();
    const Vec2 at{x, y};
    switch (phase) {
        case 0: director->touchBegan(0, at); break;
        case 1: director->touchMoved(0, at); break;
        case 2: director->touchEnded(0, at); break;
        default: director->touchCancelled(0, at); break;
    }
}

jboolean engineScreenshot(JNIEnv* env, jobject, jstring path) {
    Director* director = Director::getInstance();
    director->drawFrame();
    return director->saveScreenshot(fromJavaString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

jstring engineTree(JNIEnv* env, jobject) {
    Scene* scene = Director::getInstance()->getRunningScene();
    return toJavaString(env, scene ? dumpTree(*scene) : "{}\n");
}

// the part of the design canvas the frame shows
Rect screen() {
    const Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size size = director->getVisibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

jfloatArray floats(JNIEnv* env, std::initializer_list<float> values) {
    jfloatArray array = env->NewFloatArray(jsize(values.size()));
    if (array) env->SetFloatArrayRegion(array, 0, jsize(values.size()), values.begin());
    return array;
}

// x, y, width and height of the part of the design canvas on screen
jfloatArray engineScreen(JNIEnv* env, jobject) {
    const Rect shown = screen();
    return floats(env, {shown.minX(), shown.minY(), shown.size.width, shown.size.height});
}

// by: 0 the text a label shows, 1 a node's name, 2 the image shown
jint engineShownCount(JNIEnv* env, jobject, jint by, jstring what) {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? countShown(*scene, screen(), ShownBy(by), fromJavaString(env, what)) : 0;
}

// the design point a tap on what is named lands on; an IllegalArgumentException saying why there is none
jfloatArray engineTapPoint(JNIEnv* env, jobject, jint by, jstring what) {
    Scene* scene = Director::getInstance()->getRunningScene();
    const TapPoint point = scene ? findTapPoint(*scene, screen(), ShownBy(by), fromJavaString(env, what))
                                 : TapPoint{{}, "no scene is running"};
    if (point.problem.empty()) return floats(env, {point.at.x, point.at.y});
    // the message crosses as the host's own text, whatever it holds
    jclass refusal = env->FindClass("java/lang/IllegalArgumentException");
    jstring message = toJavaString(env, point.problem);
    jmethodID make = env->GetMethodID(refusal, "<init>", "(Ljava/lang/String;)V");
    env->Throw(static_cast<jthrowable>(env->NewObject(refusal, make, message)));
    return nullptr;
}

}  // namespace

bool registerEngineNatives(JNIEnv* env, jclass hostClass) {
    const JNINativeMethod methods[] = {
        nativeMethod("engineStart", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIZ)Z",
                     reinterpret_cast<void*>(&engineStart)),
        nativeMethod("engineStep", "(F)V", reinterpret_cast<void*>(&engineStep)),
        nativeMethod("engineIdleSeconds", "()D", reinterpret_cast<void*>(&engineIdleSeconds)),
        nativeMethod("engineWaitWindow", "(D)Z", reinterpret_cast<void*>(&engineWaitWindow)),
        nativeMethod("engineWakeWindow", "()V", reinterpret_cast<void*>(&engineWakeWindow)),
        nativeMethod("enginePollWindow", "()Z", reinterpret_cast<void*>(&enginePollWindow)),
        nativeMethod("engineBackground", "()V", reinterpret_cast<void*>(&engineBackground)),
        nativeMethod("engineForeground", "()V", reinterpret_cast<void*>(&engineForeground)),
        nativeMethod("engineTouch", "(IFF)V", reinterpret_cast<void*>(&engineTouch)),
        nativeMethod("engineScreenshot", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&engineScreenshot)),
        nativeMethod("engineTree", "()Ljava/lang/String;", reinterpret_cast<void*>(&engineTree)),
        nativeMethod("engineScreen", "()[F", reinterpret_cast<void*>(&engineScreen)),
        nativeMethod("engineShownCount", "(ILjava/lang/String;)I", reinterpret_cast<void*>(&engineShownCount)),
        nativeMethod("engineTapPoint", "(ILjava/lang/String;)[F", reinterpret_cast<void*>(&engineTapPoint)),
    };
    return bindNatives(env, hostClass, methods, "the engine's");
}

}  // namespace engine
