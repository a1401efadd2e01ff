package soundboard.host;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/** The host's own threads (timers, fetches). They never touch native code: they post to the engine thread's queue. */
final class Workers {
    // made with the first work, which a start seldom has before its first frame
    private ScheduledExecutorService executor;

    void run(Runnable work) {
        executor().execute(logged(work));
    }

    void after(double seconds, Runnable work) {
        executor().schedule(logged(work), Math.round(seconds * 1e9), TimeUnit.NANOSECONDS);
    }

    private synchronized ScheduledExecutorService executor() {
        if (executor == null) {
            executor = Executors.newScheduledThreadPool(2, work -> {
                Thread thread = new Thread(work, "host-worker");
                thread.setDaemon(true);  // the process ends with the engine thread, whatever is pending
                return thread;
            });
        }
        return executor;
    }

    // an executor swallows what its tasks throw
    private static Runnable logged(Runnable work) {
        return () -> {
            try {
                work.run();
            } catch (RuntimeException e) {
                Log.info("a worker failed: %s", e);
            }
        };
    }
}
