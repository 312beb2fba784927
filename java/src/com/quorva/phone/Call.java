// One call the native side made into a Java service: which service and method, with which arguments, on
// which thread, in which order. Immutable; made by Service, read through Script.
package com.quorva.phone;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

public final class Call {
    private final long sequence;
    private final String service;
    private final String method;
    private final List<Object> args;
    private final String thread;

    Call(long sequence, String service, String method, Object[] args, String thread) {
        this.sequence = sequence;
        this.service = service;
        this.method = method;
        this.args = Collections.unmodifiableList(new ArrayList<>(Arrays.asList(args)));
        this.thread = thread;
    }

    /** Its place among every call recorded since the last reset, from 1. */
    public long sequence() { return sequence; }

    public String service() { return service; }

    public String method() { return method; }

    /** The arguments as Java received them (primitives boxed; a null stays null). */
    public List<Object> args() { return args; }

    /** The arguments as texts, in order. */
    public String[] argTexts() {
        String[] texts = new String[args.size()];
        for (int i = 0; i < texts.length; ++i) {
            texts[i] = String.valueOf(args.get(i));
        }
        return texts;
    }

    /** The name of the thread the call ran on. */
    public String thread() { return thread; }

    /** `Service.method(arg, "text")`: texts quoted, other values as Java prints them. */
    @Override
    public String toString() {
        StringBuilder line = new StringBuilder(service).append('.').append(method).append('(');
        for (int i = 0; i < args.size(); ++i) {
            if (i > 0) {
                line.append(", ");
            }
            Object arg = args.get(i);
            if (arg instanceof String) {
                line.append('"').append(arg).append('"');
            } else {
                line.append(arg);
            }
        }
        return line.append(')').toString();
    }
}
