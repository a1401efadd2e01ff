package soundboard.host;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.LinkedBlockingQueue;

/** Work for the engine thread: any thread posts, the engine thread runs it between two frames. */
final class EventQueue {
    private final LinkedBlockingQueue<Runnable> pending = new LinkedBlockingQueue<>();

    void post(Runnable work) {
        pending.add(work);
    }

    /** Runs, in order, what was posted before this call; what that work posts waits for the next frame. */
    void runPending() {
        if (pending.isEmpty()) return;
        List<Runnable> batch = new ArrayList<>();
        pending.drainTo(batch);
        for (Runnable work : batch) work.run();
    }
}
