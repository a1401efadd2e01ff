package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.math.BigDecimal;
import java.net.http.HttpConnectTimeoutException;
import java.net.http.HttpTimeoutException;
import java.time.Duration;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.ScheduledThreadPoolExecutor;
import java.util.concurrent.TimeUnit;

/**
 * Ends a transfer that runs past its deadline, or whose body arrives slower than a minimum rate, by
 * closing its stream from a timer thread: a read blocked on the network does not end by itself.
 */
final class TransferWatch implements AutoCloseable {
    /** The minimum rate holds over every span of this many seconds of the body. */
    static final int RATE_SPAN_SECONDS = 5;

    private static final ScheduledThreadPoolExecutor TIMER = new ScheduledThreadPoolExecutor(1, work -> {
        Thread thread = new Thread(work, "transfer-watch");
        thread.setDaemon(true);
        return thread;
    });

    static {
        // a finished transfer's deadline does not wait in the queue for its time
        TIMER.setRemoveOnCancelPolicy(true);
    }

    private final String timedOut;
    private final long minBytesPerSecond;
    private final List<ScheduledFuture<?>> timers = new ArrayList<>();
    // what had arrived at each of the last seconds, by second modulo the span
    private final long[] arrivedAt = new long[RATE_SPAN_SECONDS];
    private long arrived;
    private int seconds;
    private InputStream stream;
    private String cause;  // why the watch ended the transfer; null while it may go on

    /** From now, the whole transfer within `deadline`; no minimum rate when `minBytesPerSecond` is 0. */
    TransferWatch(Duration deadline, long minBytesPerSecond) {
        this.timedOut = "timed out after " + BigDecimal.valueOf(deadline.toMillis(), 3).stripTrailingZeros().toPlainString() + " s";
        this.minBytesPerSecond = minBytesPerSecond;
        timers.add(TIMER.schedule(() -> stop(timedOut), deadline.toMillis(), TimeUnit.MILLISECONDS));
    }

    /** Watches the body's stream, which the watch closes to end the transfer; the rate is measured from here. */
    synchronized InputStream guard(InputStream body) {
        stream = body;
        if (cause != null) closeStream();
        else if (minBytesPerSecond > 0) timers.add(TIMER.scheduleAtFixedRate(this::measure, 1, 1, TimeUnit.SECONDS));
        return body;
    }

    synchronized void arrived(int bytes) {
        arrived += bytes;
    }

    /** The failure to report for `e`: the watch's cause when it ended the transfer. */
    synchronized IOException explain(IOException e) {
        if (cause != null) return new IOException(cause, e);
        if (e instanceof HttpConnectTimeoutException) return new IOException(timedOut + " connecting", e);
        if (e instanceof HttpTimeoutException) return new IOException(timedOut + " waiting for the answer", e);
        return e;
    }

    @Override
    public synchronized void close() {
        timers.forEach(timer -> timer.cancel(false));
    }

    private synchronized void measure() {
        int slot = seconds % RATE_SPAN_SECONDS;
        long spanAgo = arrivedAt[slot];
        arrivedAt[slot] = arrived;
        if (++seconds >= RATE_SPAN_SECONDS && arrived - spanAgo < minBytesPerSecond * RATE_SPAN_SECONDS) {
            stop(String.format(Locale.ROOT, "slower than %d bytes/s: %d bytes in the last %d s", minBytesPerSecond, arrived - spanAgo,
                    RATE_SPAN_SECONDS));
        }
    }

    private synchronized void stop(String why) {
        if (cause != null) return;
        cause = why;
        if (stream != null) closeStream();
    }

    private void closeStream() {
        try {
            stream.close();
        } catch (IOException e) {
            Log.info("could not end a transfer: %s", Log.reason(e));
        }
    }
}
