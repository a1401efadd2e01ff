package soundboard.host;

/** A script line that cannot be carried out; the runner adds the line's number. */
final class ScriptError extends Exception {
    private static final long serialVersionUID = 1L;

    ScriptError(String message) {
        super(message);
    }
}
