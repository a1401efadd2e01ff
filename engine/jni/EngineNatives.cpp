// The engine's natives on the host class: start (the start hook and launch), the sound devices, the frame loop, and
// the driver's touch, wheel and keys, screenshot, tree dump and finding what is on screen.

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/Display.h"
#include "engine/app/StartHook.h"
#include "engine/app/TapTarget.h"
#include "engine/app/TreeDump.h"
#include "engine/audio/AudioDevices.h"
#include "engine/base/KeyPress.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/jni/JniGlue.h"
#include "engine/jni/JniStrings.h"
#include "engine/render/SdlInput.h"
#include "engine/render/SdlWait.h"

namespace engine {

namespace {

jboolean engineStart(JNIEnv* env, jobject, jstring resources, jstring content, jstring writable, jint width,
                     jint height, jboolean headless, jstring audioDevice) {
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
        if (openDisplay({offscreen,
                         {float(width), float(height)},
                         "Soundboard",
                         "Smirkface.png",
                         fromJavaString(env, audioDevice)}))
            return true;
        if (offscreen) log("No frame could be made; the app runs without drawing");
        return offscreen;
    });
    return launched ? JNI_TRUE : JNI_FALSE;
}

// the names engineStart takes; needs no window and starts nothing but the sound
jobjectArray engineAudioDevices(JNIEnv* env, jclass) {
    const std::vector<std::string> names = playbackDevices();
    jclass string = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(jsize(names.size()), string, nullptr);
    for (size_t i = 0; array && i < names.size(); ++i) {
        jstring name = toJavaString(env, names[i]);
        env->SetObjectArrayElement(array, jsize(i), name);
        env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(string);
    return array;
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
    WindowInputHandlers handlers;
    handlers.touch = [director](const PixelTouch& touch) { director->handleTouch(touch.phase, touch.id, touch.pixel); };
    handlers.wheel = [director](const PixelWheel& wheel) { director->handleWheel(wheel.pixel, wheel.drag); };
    handlers.back = [director] { director->requestBack(); };
    handlers.exposed = [director] { director->setNeedsRedraw(); };
    return pollWindowInput(frame, handlers) ? JNI_TRUE : JNI_FALSE;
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

// notches of a wheel over a design point, positive towards the user (down the list); a driver's
// frame is its own window, so a notch is kWheelStepPixels frame pixels
void engineWheel(JNIEnv*, jobject, jfloat x, jfloat y, jfloat notches) {
    Director* director = Director::getInstance();
    const GLView* view = director->getOpenGLView();
    if (view) director->wheel({x, y}, notches * kWheelStepPixels / view->getScale());
}

void throwIllegalArgument(JNIEnv* env, const std::string& problem) {
    // the message crosses as the host's own text, whatever it holds
    jclass refusal = env->FindClass("java/lang/IllegalArgumentException");
    jstring message = toJavaString(env, problem);
    jmethodID make = env->GetMethodID(refusal, "<init>", "(Ljava/lang/String;)V");
    env->Throw(static_cast<jthrowable>(env->NewObject(refusal, make, message)));
}

// a key press as a script names it ("escape", "alt+left"); false when it asks to quit, an
// IllegalArgumentException when it names no key
jboolean engineKey(JNIEnv* env, jobject, jstring name) {
    const std::string text = fromJavaString(env, name);
    const std::optional<KeyPress> press = parseKeyPress(text);
    if (!press) {
        throwIllegalArgument(env, "'" + text + "' names no key: escape, alt+left, back or ctrl+q");
        return JNI_TRUE;
    }
    switch (commandFor(*press)) {
        case KeyCommand::Quit: return JNI_FALSE;
        case KeyCommand::Back: Director::getInstance()->requestBack(); break;
        case KeyCommand::None: break;
    }
    return JNI_TRUE;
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
    throwIllegalArgument(env, point.problem);
    return nullptr;
}

}  // namespace

bool registerEngineNatives(JNIEnv* env, jclass hostClass) {
    const JNINativeMethod methods[] = {
        nativeMethod("engineStart", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIZLjava/lang/String;)Z",
                     reinterpret_cast<void*>(&engineStart)),
        nativeMethod("engineAudioDevices", "()[Ljava/lang/String;", reinterpret_cast<void*>(&engineAudioDevices)),
        nativeMethod("engineStep", "(F)V", reinterpret_cast<void*>(&engineStep)),
        nativeMethod("engineIdleSeconds", "()D", reinterpret_cast<void*>(&engineIdleSeconds)),
        nativeMethod("engineWaitWindow", "(D)Z", reinterpret_cast<void*>(&engineWaitWindow)),
        nativeMethod("engineWakeWindow", "()V", reinterpret_cast<void*>(&engineWakeWindow)),
        nativeMethod("enginePollWindow", "()Z", reinterpret_cast<void*>(&enginePollWindow)),
        nativeMethod("engineBackground", "()V", reinterpret_cast<void*>(&engineBackground)),
        nativeMethod("engineForeground", "()V", reinterpret_cast<void*>(&engineForeground)),
        nativeMethod("engineTouch", "(IFF)V", reinterpret_cast<void*>(&engineTouch)),
        nativeMethod("engineWheel", "(FFF)V", reinterpret_cast<void*>(&engineWheel)),
        nativeMethod("engineKey", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&engineKey)),
        nativeMethod("engineScreenshot", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&engineScreenshot)),
        nativeMethod("engineTree", "()Ljava/lang/String;", reinterpret_cast<void*>(&engineTree)),
        nativeMethod("engineScreen", "()[F", reinterpret_cast<void*>(&engineScreen)),
        nativeMethod("engineShownCount", "(ILjava/lang/String;)I", reinterpret_cast<void*>(&engineShownCount)),
        nativeMethod("engineTapPoint", "(ILjava/lang/String;)[F", reinterpret_cast<void*>(&engineTapPoint)),
    };
    return bindNatives(env, hostClass, methods, "the engine's");
}

}  // namespace engine
