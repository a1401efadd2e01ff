// The cold start's reference: a bare JVM that prints one line and ends.
public final class Hello {
    public static void main(String[] args) {
        System.out.println("hello");
    }
}
