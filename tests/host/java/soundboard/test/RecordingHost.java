package soundboard.test;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// A host that records every call the native side makes, with the receiver and the calling thread.
public class RecordingHost {
    public static final class Call {
        public final String method;
        public final Object[] args;
        public final RecordingHost receiver;
        public final Thread thread;

        Call(String method, RecordingHost receiver, Object... args) {
            this.method = method;
            this.args = args;
            this.receiver = receiver;
            this.thread = Thread.currentThread();
        }
    }

    public static final List<Call> calls = new ArrayList<>();
    public static boolean connected = true;

    public static synchronized void clear() { calls.clear(); }
    public static synchronized int count() { return calls.size(); }
    public static synchronized Call call(int i) { return calls.get(i); }
    public static synchronized String method(int i) { return calls.get(i).method; }
    public static synchronized Object arg(int i, int j) { return calls.get(i).args[j]; }
    public static synchronized String describe() {
        StringBuilder out = new StringBuilder();
        for (Call call : calls) out.append(call.method).append(Arrays.toString(call.args)).append('\n');
        return out.toString();
    }

    private static synchronized void record(String method, RecordingHost receiver, Object... args) {
        calls.add(new Call(method, receiver, args));
    }

    public void openURLС(String address) { record("openURLС", this, address); }
    public void sendMailMessage(String address) { record("sendMailMessage", this, address); }
    public void showVideo() { record("showVideo", this); }
    public boolean getInternetConnect() { record("getInternetConnect", this); return connected; }
    public void getSetting() { record("getSetting", this); }
    public void share_android(String picture, String sound, int a, int b) { record("share_android", this, picture, sound, a, b); }
    public void start_download(String archive, String index) { record("start_download", this, archive, index); }
    public void flurryCheckEvent(String a, String b, String c) { record("flurryCheckEvent", this, a, b, c); }

    public native void getInstance(Object host);
    public native void setUserSettingString(String key, String value);
    public native void setUserSettingInteger(String key, int value);
    public native void setUserSettingLong(String key, long value);
    public native void setUserSettingBool(String key, boolean value);
    public native boolean getUserSettingBool(String key);
    public native String getUserSettingString(String key);
    public native int getUserSettingInteger(String key);
    public native long getUserSettingLong(String key);
    public native void isLoad();
    public native void downloadEnd(String index);
    public native void downloadEr();
    public native void compliteRewarded();
    public native void compliteShare();
}
