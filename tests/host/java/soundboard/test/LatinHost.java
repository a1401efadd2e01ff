package soundboard.test;

// A host whose address method ends in a Latin C: the native side must not take it for its own.
public class LatinHost {
    public static int calls = 0;

    public void openURLC(String address) { calls++; }
    public void sendMailMessage(String address) { calls++; }
    public void showVideo() { calls++; }
    public boolean getInternetConnect() { calls++; return true; }
    public void getSetting() { calls++; }
    public void share_android(String picture, String sound, int a, int b) { calls++; }
    public void start_download(String archive, String index) { calls++; }
    public void flurryCheckEvent(String a, String b, String c) { calls++; }
}
