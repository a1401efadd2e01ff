package soundboard.host;

import java.util.HashMap;
import java.util.Map;

/**
 * The log of what fails again and again, such as a pack the app asks for every 2 s: the first
 * failure in full, then the count each time it reaches a power of two (2, 4, 8, 16, ...), so that an
 * hour of failures takes a dozen lines. A success ends the run of failures.
 */
final class RepeatedFailures {
    private final Map<String, Integer> runs = new HashMap<>();

    synchronized void failed(String what, String cause) {
        int count = runs.merge(what, 1, Integer::sum);
        if (count == 1) Log.info("%s failed: %s", what, cause);
        else if (Integer.bitCount(count) == 1) Log.info("%s failed %d times in a row, the last time: %s", what, count, cause);
    }

    /** Logs "`what` `result`", with the failures it ends. */
    synchronized void succeeded(String what, String result) {
        Integer count = runs.remove(what);
        Log.info("%s %s%s", what, result, count == null ? "" : ", after " + count + (count == 1 ? " failure" : " failures"));
    }
}
