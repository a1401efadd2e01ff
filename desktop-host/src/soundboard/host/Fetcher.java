package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.ConnectException;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.channels.UnresolvedAddressException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.util.Set;

/** Copies what a file:, http: or https: address holds into a file, within limits of size, time and rate. */
final class Fetcher {
    static final Set<String> SCHEMES = Set.of("file", "http", "https");

    /** At most `maxBytes`, the whole transfer within `deadline`, the body never slower than the rate (0: no minimum). */
    record Limits(long maxBytes, Duration deadline, long minBytesPerSecond) {}

    private Fetcher() {}

    static void fetch(URI from, Path into, Limits limits) throws IOException {
        String scheme = from.getScheme() == null ? "" : from.getScheme().toLowerCase();
        if (!SCHEMES.contains(scheme)) throw new IOException("not a file:, http: or https: address: " + from);
        try (TransferWatch watch = new TransferWatch(limits.deadline(), limits.minBytesPerSecond())) {
            try (InputStream in = watch.guard(open(from, scheme, limits.deadline())); OutputStream out = Files.newOutputStream(into)) {
                copy(in, out, watch, limits.maxBytes());
            } catch (IOException e) {
                throw watch.explain(e);
            }
        }
    }

    private static void copy(InputStream in, OutputStream out, TransferWatch watch, long maxBytes) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        long total = 0;
        while (true) {
            int read;
            try {
                read = in.read(buffer);
            } catch (IOException e) {
                // the client's own message is often only "closed": the reason is in its cause
                Throwable why = e.getCause() != null && e.getCause().getMessage() != null ? e.getCause() : e;
                throw new IOException("broke off after " + total + " bytes: " + why.getMessage(), e);
            }
            if (read == -1) return;
            watch.arrived(read);
            total += read;
            if (total > maxBytes) throw new IOException("larger than " + maxBytes + " bytes");
            out.write(buffer, 0, read);
        }
    }

    // the request's own time-out covers only the wait for the answer's headers
    private static InputStream open(URI from, String scheme, Duration timeout) throws IOException {
        if (scheme.equals("file")) return Files.newInputStream(Path.of(from));
        HttpClient client = HttpClient.newBuilder().connectTimeout(timeout).followRedirects(HttpClient.Redirect.NORMAL).build();
        HttpRequest request = HttpRequest.newBuilder(from).timeout(timeout).GET().build();
        try {
            HttpResponse<InputStream> response = client.send(request, HttpResponse.BodyHandlers.ofInputStream());
            if (response.statusCode() != 200) {
                response.body().close();
                throw new IOException("the server answered HTTP " + response.statusCode());
            }
            return response.body();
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
