// The scripting face of the Java side, for tests and the host: what each service method answers (or
// throws) when the native side calls it, and the record of every call made (arguments and thread).
// Thread-safe: the native side calls from the engine thread and from Java threads at once.
package com.quorva.phone;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.function.Consumer;

public final class Script {
    private static final Object lock = new Object();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();
    private static final List<Call> calls = new ArrayList<>();
    private static final List<Consumer<Call>> observers = new CopyOnWriteArrayList<>();
    private static long sequence = 0;
    // Stands for a scripted null, which the answer table cannot hold as itself.
    static final Object NULL_ANSWER = new Object();

    private Script() {}

    /** Forgets every scripted answer and failure and every recorded call; observers stay. */
    public static void reset() {
        synchronized (lock) {
            answers.clear();
            failures.clear();
            calls.clear();
            sequence = 0;
        }
    }

    /**
     * From now on `service.method` answers `value` (a Boolean, Integer, Float or String, whichever the
     * method returns) instead of its phone default.
     */
    public static void answer(String service, String method, Object value) {
        synchronized (lock) {
            answers.put(key(service, method), value);
        }
    }

    public static void answer(String service, String method, boolean value) {
        answer(service, method, Boolean.valueOf(value));
    }

    public static void answer(String service, String method, int value) {
        answer(service, method, Integer.valueOf(value));
    }

    public static void answer(String service, String method, float value) {
        answer(service, method, Float.valueOf(value));
    }

    /** From now on `service.method` (a method answering a text) answers null. */
    public static void answerNull(String service, String method) {
        answer(service, method, NULL_ANSWER);
    }

    /** From now on `service.method` throws an IllegalStateException with `message` (after being recorded). */
    public static void fail(String service, String method, String message) {
        synchronized (lock) {
            failures.put(key(service, method), message);
        }
    }

    /** `service.method` answers its phone default again and throws no more. */
    public static void restore(String service, String method) {
        synchronized (lock) {
            answers.remove(key(service, method));
            failures.remove(key(service, method));
        }
    }

    /** Every call recorded since the last reset, in order. */
    public static List<Call> calls() {
        synchronized (lock) {
            return new ArrayList<>(calls);
        }
    }

    /** The calls of one method, in order. */
    public static List<Call> calls(String service, String method) {
        List<Call> found = new ArrayList<>();
        for (Call call : calls()) {
            if (call.service().equals(service) && call.method().equals(method)) {
                found.add(call);
            }
        }
        return found;
    }

    public static int count(String service, String method) {
        return calls(service, method).size();
    }

    /** The last call of one method, or null when it was never called. */
    public static Call last(String service, String method) {
        List<Call> found = calls(service, method);
        return found.isEmpty() ? null : found.get(found.size() - 1);
    }

    /** The arguments of the last call of one method as texts; empty when it was never called. */
    public static String[] lastArgs(String service, String method) {
        Call call = last(service, method);
        return call == null ? new String[0] : call.argTexts();
    }

    /** The thread name of the last call of one method; "" when it was never called. */
    public static String lastThread(String service, String method) {
        Call call = last(service, method);
        return call == null ? "" : call.thread();
    }

    /** Every call as one line (`Service.method("text", 3) on NativeThread`), in order. */
    public static String[] transcript() {
        return transcriptAfter(0);
    }

    /** The lines of transcript() for the calls after the first `count` recorded (the host takes them so). */
    public static String[] transcriptAfter(int count) {
        List<Call> tail;
        synchronized (lock) {
            tail = new ArrayList<>(calls.subList(Math.min(Math.max(count, 0), calls.size()), calls.size()));
        }
        String[] lines = new String[tail.size()];
        for (int i = 0; i < lines.length; ++i) {
            lines[i] = tail.get(i) + " on " + tail.get(i).thread();
        }
        return lines;
    }

    /** `observer` hears every call as it is recorded, on the calling thread. */
    public static void addObserver(Consumer<Call> observer) {
        observers.add(observer);
    }

    public static void removeObserver(Consumer<Call> observer) {
        observers.remove(observer);
    }

    // Records the call, tells the observers, then throws when a failure is scripted; answers the scripted
    // answer, or null for the method's own default.
    static Object record(String service, String method, Object[] args) {
        Call call;
        Object answer;
        String failure;
        synchronized (lock) {
            call = new Call(++sequence, service, method, args, Thread.currentThread().getName());
            calls.add(call);
            answer = answers.get(key(service, method));
            failure = failures.get(key(service, method));
        }
        for (Consumer<Call> observer : observers) {
            observer.accept(call);
        }
        if (failure != null) {
            throw new IllegalStateException(failure);
        }
        return answer;
    }

    private static String key(String service, String method) {
        return service + "." + method;
    }
}
