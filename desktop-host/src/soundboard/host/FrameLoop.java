package soundboard.host;

import java.util.concurrent.locks.LockSupport;
import java.util.function.IntConsumer;

/**
 * The engine thread's frames. Each frame hands the window's input to the app (window mode), delivers
 * the callbacks posted since the last frame, then steps the engine.
 */
final class FrameLoop {
    static final float FIXED_STEP = 1f / 60;
    private static final long PERIOD_NANOS = 1_000_000_000L / 60;
    // after a stall (a debugger, a suspended machine) the app's time must not leap
    private static final double LONGEST_STEP = 0.1;

    private final DesktopHost host;
    private final EventQueue queue;
    private final boolean window;
    private boolean closed;

    FrameLoop(DesktopHost host, EventQueue queue, boolean window) {
        this.host = host;
        this.queue = queue;
        this.window = window;
    }

    /** True once the user closed the window; frames do nothing from then on. */
    boolean closed() {
        return closed;
    }

    void frame(float dt) {
        if (closed) return;
        if (window && !host.enginePollWindow()) {
            closed = true;
            return;
        }
        queue.runPending();
        host.engineStep(dt);
    }

    /** Frames at the fixed step, as fast as they run. */
    void steps(int count) {
        for (int i = 0; i < count; ++i) frame(FIXED_STEP);
    }

    /**
     * Frames at the fixed step, paced to the wall clock so that the host's workers and sound playback
     * progress meanwhile; beforeFrame gets each frame's number, from 1 to count.
     */
    void paced(int count, IntConsumer beforeFrame) {
        long start = System.nanoTime();
        for (int i = 1; i <= count && !closed; ++i) {
            beforeFrame.accept(i);
            frame(FIXED_STEP);
            sleepUntil(start + i * PERIOD_NANOS);
        }
    }

    /** The live app: frames at about 60 a second with the measured time step, until the window closes. */
    void runLive() {
        long last = System.nanoTime();
        while (!closed) {
            long now = System.nanoTime();
            frame((float) Math.min((now - last) / 1e9, LONGEST_STEP));
            last = now;
            sleepUntil(now + PERIOD_NANOS);
        }
    }

    private static void sleepUntil(long deadline) {
        for (long left; (left = deadline - System.nanoTime()) > 0; ) LockSupport.parkNanos(left);
    }
}
