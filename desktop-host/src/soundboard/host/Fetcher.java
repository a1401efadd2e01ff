package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.ConnectException;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpHeaders;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.channels.UnresolvedAddressException;
import java.nio.file.Files;
import java.nio.file.OpenOption;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.time.Duration;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Copies what a file:, http: or https: address holds into a file, within limits of size, time and
 * rate. Over HTTP a copy may be asked for only if it changed, or resumed from where a cut-off one ends.
 */
final class Fetcher {
    static final Set<String> SCHEMES = Set.of("file", "http", "https");

    /** At most `maxBytes`, the whole transfer within `deadline`, the body never slower than the rate (0: no minimum). */
    record Limits(long maxBytes, Duration deadline, long minBytesPerSecond) {}

    /**
     * What an HTTP request asks beyond the whole copy: only if the server's copy is no longer the
     * one `unlessChanged` names (else 304); or the bytes from `resumeAt` on, appended to the file,
     * while the server's copy is still the one `ifRange` names (else the whole copy, from the start).
     */
    record Ask(Validators unlessChanged, long resumeAt, String ifRange) {
        static final Ask WHOLE = new Ask(Validators.NONE, 0, null);

        static Ask unlessChanged(Validators validators) {
            return new Ask(validators, 0, null);
        }

        static Ask resume(long at, String ifRange) {
            return new Ask(Validators.NONE, at, ifRange);
        }

        boolean resumes() {
            return resumeAt > 0 && ifRange != null;
        }
    }

    /**
     * How a fetch ended: 200, the file holds the whole copy; 206, the rest of it was appended to the
     * bytes the file held; 304, the copy is unchanged and the file as it was. With the answer's validators.
     */
    record Reply(int status, Validators validators) {}

    /** A body that broke off once some of it had arrived: the file holds `held` bytes of the copy the answer's `validators` name. */
    static final class Cut extends IOException {
        private static final long serialVersionUID = 1L;

        final long held;
        final transient Validators validators;

        Cut(IOException why, long held, Validators validators) {
            super(why.getMessage(), why);
            this.held = held;
            this.validators = validators;
        }
    }

    private Fetcher() {}

    static Reply fetch(URI from, Path into, Limits limits, Ask ask) throws IOException {
        String scheme = from.getScheme() == null ? "" : from.getScheme().toLowerCase();
        if (!SCHEMES.contains(scheme)) throw new IOException("not a file:, http: or https: address: " + from);
        try (TransferWatch watch = new TransferWatch(limits.deadline(), limits.minBytesPerSecond())) {
            Answer answer = null;
            try {
                answer = open(from, scheme, limits, ask);
                if (answer.status() == 304) {
                    answer.body().close();
                    return new Reply(304, answer.validators());
                }
                OpenOption[] options = answer.start() > 0 ? new OpenOption[] {StandardOpenOption.WRITE, StandardOpenOption.APPEND}
                                                          : new OpenOption[0];
                try (InputStream in = watch.guard(answer.body()); OutputStream out = Files.newOutputStream(into, options)) {
                    long total = copy(in, out, watch, limits.maxBytes(), answer.start());
                    if (answer.end() >= 0 && total != answer.end() + 1) {
                        throw new IOException("the server's part ended at " + total + " bytes, not at " + (answer.end() + 1));
                    }
                }
                return new Reply(answer.status(), answer.validators());
            } catch (BrokeOff e) {
                IOException why = watch.explain(e);
                throw e.total > 0 && answer != null ? new Cut(why, e.total, answer.validators()) : why;
            } catch (IOException e) {
                throw watch.explain(e);
            }
        }
    }

    // a read of the body failed, when the file held `total` bytes
    private static final class BrokeOff extends IOException {
        private static final long serialVersionUID = 1L;

        final long total;

        BrokeOff(String message, IOException cause, long total) {
            super(message, cause);
            this.total = total;
        }
    }

    // from `start`, the bytes the file held before; the total it holds
    private static long copy(InputStream in, OutputStream out, TransferWatch watch, long maxBytes, long start) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        long total = start;
        while (true) {
            int read;
            try {
                read = in.read(buffer);
            } catch (IOException e) {
                // the client's own message is often only "closed": the reason is in its cause
                Throwable why = e.getCause() != null && e.getCause().getMessage() != null ? e.getCause() : e;
                throw new BrokeOff("broke off after " + total + " bytes: " + why.getMessage(), e, total);
            }
            if (read == -1) return total;
            watch.arrived(read);
            total += read;
            if (total > maxBytes) throw new IOException("larger than " + maxBytes + " bytes");
            out.write(buffer, 0, read);
        }
    }

    // the answer's body from byte `start` of the copy, to byte `end` when the answer says (else -1)
    private record Answer(int status, Validators validators, InputStream body, long start, long end) {}

    // the request's own time-out covers only the wait for the answer's headers
    private static Answer open(URI from, String scheme, Limits limits, Ask ask) throws IOException {
        if (scheme.equals("file")) return new Answer(200, Validators.NONE, Files.newInputStream(Path.of(from)), 0, -1);
        Duration timeout = limits.deadline();
        HttpClient client = HttpClient.newBuilder().connectTimeout(timeout).followRedirects(HttpClient.Redirect.NORMAL).build();
        HttpRequest.Builder request = HttpRequest.newBuilder(from).timeout(timeout).GET();
        ask.unlessChanged().onlyIfChanged(request);
        if (ask.resumes()) request.header("Range", "bytes=" + ask.resumeAt() + "-").header("If-Range", ask.ifRange());
        try {
            HttpResponse<InputStream> response = client.send(request.build(), HttpResponse.BodyHandlers.ofInputStream());
            int status = response.statusCode();
            Validators validators = Validators.of(response.headers());
            try {
                if (status == 200) return new Answer(200, validators, response.body(), 0, -1);
                if (status == 304 && ask.unlessChanged().any()) return new Answer(304, validators, response.body(), 0, -1);
                if (status == 206 && ask.resumes()) {
                    long end = rangeEnd(response.headers(), ask.resumeAt(), limits.maxBytes());
                    return new Answer(206, validators, response.body(), ask.resumeAt(), end);
                }
                throw new IOException("the server answered HTTP " + status);
            } catch (IOException e) {
                response.body().close();
                throw e;
            }
        } catch (ConnectException e) {
            throw new IOException(notConnected(from, e, timeout), e);
        } catch (IllegalArgumentException e) {
            // the client's word for an answer it cannot read: a redirect to no address, a length past any number
            throw new IOException("the server's answer could not be read: " + e.getMessage(), e);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IOException("interrupted");
        }
    }

    // compiled where it is used, which is seldom: a pattern compiled as the class loads would cost the start
    private static final String CONTENT_RANGE = "bytes (\\d{1,18})-(\\d{1,18})/(\\d{1,18}|\\*)";

    // the last byte a partial answer holds, when it is the rest of the copy from `start`
    private static long rangeEnd(HttpHeaders headers, long start, long maxBytes) throws IOException {
        String range = headers.firstValue("Content-Range").orElse("");
        Matcher matcher = Pattern.compile(CONTENT_RANGE).matcher(range.trim());
        if (!matcher.matches()) throw new IOException("the server's part has no Content-Range of bytes: '" + range + "'");
        long first = Long.parseLong(matcher.group(1));
        long last = Long.parseLong(matcher.group(2));
        if (first != start) throw new IOException("the server sent a part from byte " + first + ", not from " + start);
        if (last < first) throw new IOException("the server's part is no range of bytes: " + range);
        if (!matcher.group(3).equals("*") && last + 1 != Long.parseLong(matcher.group(3))) {
            throw new IOException("the server sent bytes " + first + "-" + last + " of " + matcher.group(3) + ", not the rest");
        }
        if (last + 1 > maxBytes) throw new IOException("larger than " + maxBytes + " bytes");
        return last;
    }

    // the client keeps no reason for a refused connection, only a closed channel: a plain socket to
    // the same address asks the system for it
    private static String notConnected(URI from, ConnectException e, Duration timeout) {
        int port = from.getPort() != -1 ? from.getPort() : from.getScheme().equalsIgnoreCase("https") ? 443 : 80;
        String failed = "could not connect to " + from.getHost() + ":" + port;
        for (Throwable why = e; why != null; why = why.getCause()) {
            if (why instanceof UnresolvedAddressException) return "unknown host " + from.getHost();
        }
        for (Throwable why = e; why != null; why = why.getCause()) {
            if (why.getMessage() != null) return failed + ": " + inWords(why.getMessage());
        }
        try (Socket socket = new Socket()) {
            socket.connect(new InetSocketAddress(from.getHost(), port), (int) Math.min(timeout.toMillis(), Integer.MAX_VALUE));
            return failed;
        } catch (IOException again) {
            return failed + (again.getMessage() != null ? ": " + inWords(again.getMessage()) : "");
        }
    }

    // the system's "Connection refused" inside a log line
    private static String inWords(String message) {
        return message.isEmpty() ? message : Character.toLowerCase(message.charAt(0)) + message.substring(1);
    }
}
