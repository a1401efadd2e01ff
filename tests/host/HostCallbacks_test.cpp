/*
 * Drives the app's native methods from Java. A test looks up a method of the recording host by
 * name and JNI signature, calls it on a registered host object, then looks for the effect in the
 * settings store, the log, the settings file or the scene tree. The JVM, the store and the scene
 * manager are shared by the whole process and the fixture resets none of them, so values stored by
 * one test can still be there in the next. The test of notices without a scene has to run before
 * the one that starts the shell.
 */
#include "core/host/HostCallbacks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/settings/UserSettings.h"
#include "core/shell/AppShell.h"
#include "core/shell/SM.h"
#include "engine/app/Director.h"
#include "engine/app/TreeDump.h"
#include "engine/io/FileUtils.h"
#include "tests/host/JavaVm.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hosttest;

// The natives as the host calls them: through the JVM, on a host object.
class HostCallbacksTest : public ::testing::Test {
protected:
    // gtest builds a fixture for each test, so each test registers a new host object before its
    // body runs.
    HostCallbacksTest() : host(registeredHost()) {}

    // The signature must match the Java declaration exactly, or the id is null and a Java
    // exception is left pending. For example, (Ljava/lang/String;J)V takes a String and a long and
    // returns nothing.
    jmethodID method(const char* name, const char* signature) {
        return env()->GetMethodID(recordingHostClass(), name, signature);
    }
    // The value travels through C varargs, so it has to be a 64-bit jlong to match the J of the
    // signature.
    void setLong(const char* key, jlong value) {
        env()->CallVoidMethod(host, method("setUserSettingLong", "(Ljava/lang/String;J)V"), javaString(key16(key)),
                              value);
    }
    jlong getLong(const char* key) {
        return env()->CallLongMethod(host, method("getUserSettingLong", "(Ljava/lang/String;)J"),
                                     javaString(key16(key)));
    }
    // Widens each char to one UTF-16 unit, which is right for ASCII keys only. A Cyrillic key
    // would fall apart into its UTF-8 bytes, so such keys are written as u"" literals.
    static std::u16string key16(const char* key) { return std::u16string(key, key + std::strlen(key)); }

    jobject host;
};

TEST_F(HostCallbacksTest, NoticesBeforeTheSceneExistsDoNothing) {
    ASSERT_EQ(SM::shared()->returnHello(), nullptr);
    // The balance depends on what the store already holds, so it is compared with itself and not
    // with a fixed number.
    const long coins = UserSettings::shared()->getLongForKey("coins");
    testsupport::LogCapture log;
    for (const char* notice : {"isLoad", "downloadEr", "compliteRewarded", "compliteShare"}) {
        env()->CallVoidMethod(host, method(notice, "()V"));
    }
    env()->CallVoidMethod(host, method("downloadEnd", "(Ljava/lang/String;)V"), javaString(u"4"));
    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), coins) << "no reward without a scene";
    // Four notices from the loop and one downloadEnd: five calls, five lines.
    EXPECT_EQ(log.lines().size(), 5u);
}

TEST_F(HostCallbacksTest, TheLongSetterKeepsTheLow32BitsAsASignedNumber) {
    struct Case {
        jlong stored;
        const char* text;
        jlong readBack;
    };
    // 4294967296 is 2^32, whose low 32 bits are all zero, so 0 is kept. 2147483648 is 2^31, which
    // sets only the sign bit of those 32 and so reads as -2147483648. -5 and 123 fit and pass
    // unchanged.
    const Case cases[] = {
        {4294967296LL, "0", 0},
        {2147483648LL, "-2147483648", -2147483648LL},
        {-5, "-5", -5},
        {123, "123", 123},
    };
    for (const Case& c : cases) {
        setLong("big", c.stored);
        EXPECT_EQ(UserSettings::shared()->getStringForKey("big"), c.text);
        EXPECT_EQ(getLong("big"), c.readBack);
    }
}

TEST_F(HostCallbacksTest, TheOtherSettersAndGettersKeepTheStoresRules) {
    JNIEnv* e = env();
    e->CallVoidMethod(host, method("setUserSettingBool", "(Ljava/lang/String;Z)V"), javaString(u"flag"), JNI_TRUE);
    EXPECT_EQ(UserSettings::shared()->getStringForKey("flag"), "1");
    e->CallVoidMethod(host, method("setUserSettingBool", "(Ljava/lang/String;Z)V"), javaString(u"flag"), JNI_FALSE);
    EXPECT_EQ(UserSettings::shared()->getStringForKey("flag"), "0");
    EXPECT_FALSE(
        e->CallBooleanMethod(host, method("getUserSettingBool", "(Ljava/lang/String;)Z"), javaString(u"never")));

    e->CallVoidMethod(host, method("setUserSettingInteger", "(Ljava/lang/String;I)V"), javaString(u"monax"), -3);
    EXPECT_EQ(e->CallIntMethod(host, method("getUserSettingInteger", "(Ljava/lang/String;)I"), javaString(u"monax")),
              -3);

    e->CallVoidMethod(host, method("setUserSettingString", "(Ljava/lang/String;Ljava/lang/String;)V"),
                      javaString(u"имя"), javaString(u"Звуки 🎵"));
    // The note takes two UTF-16 units but four bytes in UTF-8. JNI's own modified UTF-8 would
    // spend six bytes on it, so this comparison fails if the text goes through that encoding.
    EXPECT_EQ(UserSettings::shared()->getStringForKey("имя"), "Звуки 🎵") << "the same UTF-8 bytes";
    auto text = static_cast<jstring>(e->CallObjectMethod(
        host, method("getUserSettingString", "(Ljava/lang/String;)Ljava/lang/String;"), javaString(u"имя")));
    EXPECT_EQ(chars(text), u"Звуки 🎵");
    auto absent = static_cast<jstring>(e->CallObjectMethod(
        host, method("getUserSettingString", "(Ljava/lang/String;)Ljava/lang/String;"), javaString(u"never")));
    // Stops the test here on null, since chars would hand the null to GetStringLength.
    ASSERT_NE(absent, nullptr) << "an empty string, not null";
    EXPECT_EQ(chars(absent), u"");
    EXPECT_EQ(getLong("never"), 0);
}

TEST_F(HostCallbacksTest, ARewardAddsTheCoinsPerVideoInMemoryInTheFileAndOnTheCounter) {
    AppShell shell;
    // The shell needs a view to run in, and the reward needs the scene the shell makes: without
    // one it would add nothing.
    engine::Director::getInstance()->setOpenGLView(engine::GLView::create("host", {450, 800}));
    ASSERT_TRUE(shell.run());
    UserSettings::shared()->setLongForKey("coins", 30);
    UserSettings::shared()->setIntegerForKey("addCoin", 20);
    env()->CallVoidMethod(host, method("compliteRewarded", "()V"));
    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 50);
    // 30 + 20 = 50 must be in the file without a flush from the test, so the reward itself has to
    // have it written.
    const std::string file =
        testsupport::readFile(engine::FileUtils::shared().getWritablePath() + "gameSettings.plist");
    EXPECT_NE(file.find("<key>coins</key>\n\t<string>50</string>"), std::string::npos) << file;
    const std::string tree = engine::dumpTree(*engine::Director::getInstance()->getRunningScene());
    EXPECT_NE(tree.find("\"text\":\"50\""), std::string::npos);

    // the balance the host reads is the app's, at the edge of its range too, and a reward never takes coins
    struct Case {
        long coins;
        int addCoin;
        jlong read;
    };
    // 2147483640 + 20 would be 2147483660, so the balance stops at 2147483647, the largest jint.
    // 9223372036854775807 is the largest 64-bit value, where a plain addition would overflow
    // before any cap. 75 - 5 would be 70, but the balance stays at 75.
    for (const Case& c :
         {Case{2147483640, 20, 2147483647}, Case{9223372036854775807, 20, 2147483647}, Case{75, -5, 75}}) {
        UserSettings::shared()->setLongForKey("coins", c.coins);
        UserSettings::shared()->setIntegerForKey("addCoin", c.addCoin);
        env()->CallVoidMethod(host, method("compliteRewarded", "()V"));
        EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), c.read) << c.coins << " + " << c.addCoin;
        EXPECT_EQ(getLong("coins"), c.read) << c.coins << " + " << c.addCoin;
    }
}

}  // namespace
