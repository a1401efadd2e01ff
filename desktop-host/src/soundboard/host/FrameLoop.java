package soundboard.host;

import java.util.concurrent.locks.LockSupport;
import java.util.function.BooleanSupplier;
import java.util.function.IntConsumer;
import java.util.function.IntPredicate;

/**
 * The engine thread's frames. Each frame hands the window's input to the app (window mode), delivers
 * the callbacks posted since the last frame, then steps the engine.
 */
final class FrameLoop {
    static final float FIXED_STEP = 1f / 60;
    private static final long PERIOD_NANOS = 1_000_000_000L / 60;
    // after a stall (a debugger, a suspended machine) the app's time must not leap
    private static final double LONGEST_STEP = 0.1;
    // a sleep with nothing to wait for still ends now and then
    private static final double LONGEST_SLEEP = 3600;

    private final DesktopHost host;
    private final EventQueue queue;
    private final boolean window;
    private boolean closed;

    FrameLoop(DesktopHost host, EventQueue queue, boolean window) {
        this.host = host;
        this.queue = queue;
        this.window = window;
        if (window) queue.alsoWake(host::engineWakeWindow);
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
        pace(count, frame -> {
            beforeFrame.accept(frame);
            return false;
        });
    }

    /**
     * Paced frames until the condition holds, asked before each frame, or `count` frames have run:
     * at least count / 60 seconds of the wall clock, more on a machine too busy to keep the pace.
     * Whether it held.
     */
    boolean pacedUntil(int count, BooleanSupplier condition) {
        return pace(count, frame -> condition.getAsBoolean()) || (!closed && condition.getAsBoolean());
    }

    // paced frames numbered 1 to count, ended early (true) when `stopBefore` holds before one
    private boolean pace(int count, IntPredicate stopBefore) {
        long start = System.nanoTime();
        for (int i = 1; i <= count && !closed; ++i) {
            if (stopBefore.test(i)) return true;
            frame(FIXED_STEP);
            sleepUntil(start + i * PERIOD_NANOS);
        }
        return false;
    }

    /**
     * The live app, until the window closes: frames at about 60 a second with the measured time step
     * while something moves; while nothing does, one sleep until the next timed change, the window's
     * next event or the next callback, whichever comes first.
     */
    void runLive() {
        long last = System.nanoTime();
        while (!closed) {
            long now = System.nanoTime();
            frame((float) Math.min((now - last) / 1e9, LONGEST_STEP));
            last = now;
            double idle = Math.min(host.engineIdleSeconds(), LONGEST_SLEEP);
            if (idle * 1e9 <= PERIOD_NANOS) {
                sleepUntil(now + PERIOD_NANOS);
                continue;
            }
            sleepForWork(now + (long) (idle * 1e9));
            // the waiting actions catch up to now before the input or callback that woke the loop is handled
            long woke = System.nanoTime();
            if (!closed) host.engineStep((float) Math.min((woke - last) / 1e9, idle + LONGEST_STEP));
            last = woke;
        }
    }

    private void sleepForWork(long deadline) {
        if (!window) {
            try {
                queue.awaitPost(deadline);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                closed = true;
            }
            return;
        }
        for (long left; !queue.hasPending() && (left = deadline - System.nanoTime()) > 0; ) {
            if (host.engineWaitWindow(left / 1e9)) return;
        }
    }

    private static void sleepUntil(long deadline) {
        for (long left; (left = deadline - System.nanoTime()) > 0; ) LockSupport.parkNanos(left);
    }
}
