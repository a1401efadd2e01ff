/*
 * Checks the calls that go from the app out to the Java host. A test calls the bridge, then reads
 * the recording host's static list for the method, arguments, receiver or thread of each call. The
 * bridge is shared and keeps the host registered last, so the fixture registers a new one before
 * every test, which also replaces the LatinHost that one test leaves behind.
 */
#include "core/host/NativeAndroid.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/settings/UserSettings.h"
#include "tests/host/JavaVm.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hosttest;

class NativeAndroidTest : public ::testing::Test {
protected:
    NativeAndroidTest() {
        // Registering comes before clearing, so that nothing recorded up to then counts and call 0
        // is the first one the test itself makes.
        host = registeredHost();
        clearCalls();
    }
    // The i-th call's j-th argument equals this text, compared in Java.
    bool argIs(int i, int j, const std::u16string& expected) { return javaEquals(callArg(i, j), javaString(expected)); }

    NativeAndroid* bridge = NativeAndroid::getAndroid();
    jobject host = nullptr;
};

TEST_F(NativeAndroidTest, EveryOutgoingCallReachesItsHostMethodWithItsArguments) {
    bridge->openURL("https://store.example/store/apps/details?id=soundboard");
    bridge->sendMessage("");
    bridge->openRewarded();
    bridge->getSetting();
    bridge->startDownload("pack_animals.zip", "3");
    bridge->flurry("Кот.mp3", "😀 и ёж", "Sound");
    // The count is asserted first because the checks below index into the record.
    ASSERT_EQ(callCount(), 6);
    // The two bytes are the UTF-8 of the Cyrillic capital letter that looks like a Latin C. They
    // are spelled out because the two letters cannot be told apart by eye, and a Latin C names
    // another method.
    EXPECT_EQ(callMethod(0), "openURL\xD0\xA1");
    EXPECT_TRUE(argIs(0, 0, u"https://store.example/store/apps/details?id=soundboard"));
    EXPECT_EQ(callMethod(1), "sendMailMessage");
    EXPECT_TRUE(argIs(1, 0, u"")) << "an empty text arrives as an empty string";
    EXPECT_EQ(callMethod(2), "showVideo");
    EXPECT_EQ(callMethod(3), "getSetting");
    EXPECT_EQ(callMethod(4), "start_download");
    EXPECT_TRUE(argIs(4, 0, u"pack_animals.zip"));
    EXPECT_TRUE(argIs(4, 1, u"3"));
    EXPECT_EQ(callMethod(5), "flurryCheckEvent");
    EXPECT_TRUE(argIs(5, 0, u"Кот.mp3"));
    EXPECT_TRUE(argIs(5, 1, u"😀 и ёж")) << "a character outside the BMP arrives whole";
    EXPECT_TRUE(argIs(5, 2, u"Sound"));
}

TEST_F(NativeAndroidTest, SharingPassesTheIntegerPairOfTheVideoSharingSetting) {
    struct Case {
        bool videoSharing;
        int first, second;
    };
    // With the setting off the host gets 75 and 211, with it on 90 and 175. The setting is written
    // before each call, so the bridge has to read it anew each time.
    for (const Case c : {Case{false, 75, 211}, Case{true, 90, 175}}) {
        UserSettings::shared()->setBoolForKey("video_sharing_apple_and_google", c.videoSharing);
        // Without this the second pass would find two calls, and call 0 would still be that of the
        // first.
        clearCalls();
        bridge->sharing("кот.png", "кот.mp3");
        ASSERT_EQ(callCount(), 1);
        EXPECT_EQ(callMethod(0), "share_android");
        EXPECT_TRUE(argIs(0, 0, u"кот.png"));
        EXPECT_TRUE(argIs(0, 1, u"кот.mp3"));
        // The record holds arguments as objects, so the integers come back boxed.
        EXPECT_EQ(intValue(callArg(0, 2)), c.first);
        EXPECT_EQ(intValue(callArg(0, 3)), c.second);
    }
}

TEST_F(NativeAndroidTest, TheConnectivityAnswerIsTheHosts) {
    jfieldID connected = env()->GetStaticFieldID(recordingHostClass(), "connected", "Z");
    // Both answers are tried, so a bridge that gives a fixed one fails.
    env()->SetStaticBooleanField(recordingHostClass(), connected, JNI_FALSE);
    EXPECT_FALSE(bridge->getConnectNetwork());
    env()->SetStaticBooleanField(recordingHostClass(), connected, JNI_TRUE);
    EXPECT_TRUE(bridge->getConnectNetwork());
}

TEST_F(NativeAndroidTest, RegisteringAgainReplacesEveryHandle) {
    // The fixture has already registered a host, so this one is the second. Two different methods
    // are called to show that neither still goes to the first.
    jobject second = registeredHost();
    clearCalls();
    bridge->openRewarded();
    bridge->getSetting();
    ASSERT_EQ(callCount(), 2);
    jclass call = env()->FindClass("soundboard/test/RecordingHost$Call");
    jfieldID receiver = env()->GetFieldID(call, "receiver", "Lsoundboard/test/RecordingHost;");
    for (int i = 0; i < 2; ++i) {
        jobject record = env()->CallStaticObjectMethod(
            recordingHostClass(),
            env()->GetStaticMethodID(recordingHostClass(), "call", "(I)Lsoundboard/test/RecordingHost$Call;"), i);
        // Compared by identity, since both hosts are of the same class.
        EXPECT_TRUE(env()->IsSameObject(env()->GetObjectField(record, receiver), second));
    }
}

TEST_F(NativeAndroidTest, AHostWhoseAddressMethodEndsInALatinCIsNotCalled) {
    jclass latin = env()->FindClass("soundboard/test/LatinHost");
    jobject latinHost = env()->NewObject(latin, env()->GetMethodID(latin, "<init>", "()V"));
    testsupport::LogCapture log;
    // Registered directly, because registeredHost makes only RecordingHost objects.
    bridge->createNative(env(), latinHost);
    bridge->openURL("https://store.example/");
    // A failed method lookup leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared. This call getting through shows that the missing address method does
    // not stop the others.
    bridge->openRewarded();
    EXPECT_EQ(env()->GetStaticIntField(latin, env()->GetStaticFieldID(latin, "calls", "I")), 1)
        << "only showVideo was found and called";
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(NativeAndroidTest, AThreadTheBridgeAttachedIsDetachedWhenItEnds) {
    // A new std::thread is unknown to the JVM, so the bridge has to attach it before it can call
    // the host.
    std::thread timer([this] { bridge->flurry("a", "b", "timer"); });
    // The join makes sure the call is recorded and the thread has ended, its detaching included,
    // before the record is read.
    timer.join();
    ASSERT_EQ(callCount(), 1);
    jclass call = env()->FindClass("soundboard/test/RecordingHost$Call");
    jobject record = env()->CallStaticObjectMethod(
        recordingHostClass(),
        env()->GetStaticMethodID(recordingHostClass(), "call", "(I)Lsoundboard/test/RecordingHost$Call;"), 0);
    // The record keeps the Java Thread object, which can still be asked for its name and state
    // after the native thread is gone.
    jobject thread = env()->GetObjectField(record, env()->GetFieldID(call, "thread", "Ljava/lang/Thread;"));
    jclass threadClass = env()->FindClass("java/lang/Thread");
    auto name = static_cast<jstring>(
        env()->CallObjectMethod(thread, env()->GetMethodID(threadClass, "getName", "()Ljava/lang/String;")));
    // The name tells the attached thread from the test's own.
    EXPECT_EQ(chars(name), u">>>TimerThread");
    EXPECT_FALSE(env()->CallBooleanMethod(thread, env()->GetMethodID(threadClass, "isAlive", "()Z")))
        << "a thread still attached would still be alive";
}

}  // namespace
