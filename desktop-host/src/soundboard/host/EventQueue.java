package soundboard.host;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/** Work for the engine thread: any thread posts, the engine thread runs it between two frames. */
final class EventQueue {
    private final LinkedBlockingQueue<Runnable> pending = new LinkedBlockingQueue<>();
    // what else a post must wake: the window's wait, when the engine thread sleeps in that
    private volatile Runnable alsoWake;  // none

    void post(Runnable work) {
        pending.add(work);
        synchronized (this) {
            notifyAll();
        }
        Runnable wake = alsoWake;
        if (wake != null) wake.run();
    }

    void alsoWake(Runnable wake) {
        alsoWake = wake;
    }

    boolean hasPending() {
        return !pending.isEmpty();
    }

    /** Sleeps until work is posted or the deadline (a System.nanoTime value) passes. */
    synchronized void awaitPost(long deadline) throws InterruptedException {
        for (long left; pending.isEmpty() && (left = deadline - System.nanoTime()) > 0; ) {
            TimeUnit.NANOSECONDS.timedWait(this, left);
        }
    }

    /** Runs, in order, what was posted before this call; what that work posts waits for the next frame. */
    void runPending() {
        if (pending.isEmpty()) return;
        List<Runnable> batch = new ArrayList<>();
        pending.drainTo(batch);
        for (Runnable work : batch) work.run();
    }
}
