// Lets a C++ test see everything the phone's event thread has done so far. Later.advance() waits for its
// deliveries through Java's own hand-over, which the thread sanitizer cannot see; a native run last on the
// event thread takes a C++ lock that the test then takes too, and that hand-over the sanitizer sees.
package com.quorva.testing;

import com.quorva.phone.Later;

public final class EventThreadBarrier {
    private EventThreadBarrier() {}

    private static native void reached();

    /** Runs reached() on the event thread after every delivery now due, and returns once it has run. */
    public static void pass() {
        Later.soon(EventThreadBarrier::reached);
        Later.advance(0);
    }
}
