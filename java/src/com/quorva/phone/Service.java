// Base of every Java service class the native side calls: each method the native side calls records
// itself here and answers what the script says, or the default of a phone on which everything works.
// Outcomes a phone delivers later go through Later.
package com.quorva.phone;

public abstract class Service {
    private final String name;

    /** A service recorded under its class's simple name. */
    protected Service() {
        this.name = getClass().getSimpleName();
    }

    protected Service(String name) {
        this.name = name;
    }

    /** The name the script and the record use for this service. */
    public final String serviceName() {
        return name;
    }

    /** Records a call of a method that answers nothing. */
    protected final void call(String method, Object... args) {
        Script.record(name, method, args);
    }

    protected final boolean callBoolean(String method, boolean fallback, Object... args) {
        Object answer = Script.record(name, method, args);
        return answer instanceof Boolean ? (Boolean) answer : fallback;
    }

    protected final int callInt(String method, int fallback, Object... args) {
        Object answer = Script.record(name, method, args);
        return answer instanceof Number ? ((Number) answer).intValue() : fallback;
    }

    protected final float callFloat(String method, float fallback, Object... args) {
        Object answer = Script.record(name, method, args);
        return answer instanceof Number ? ((Number) answer).floatValue() : fallback;
    }

    /** A scripted answer of any other kind is answered as its text. */
    protected final String callString(String method, String fallback, Object... args) {
        Object answer = Script.record(name, method, args);
        if (answer == Script.NULL_ANSWER) {
            return null;
        }
        return answer == null ? fallback : answer.toString();
    }
}
