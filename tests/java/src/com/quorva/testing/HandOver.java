// Lets a C++ test see what Java threads did before it goes on. Java hands work back through its own locks
// (a thread's join, an executor's future), which the thread sanitizer cannot see; a thread that takes a C++
// lock last, before the test takes it too, makes that hand-over one the sanitizer sees.
package com.quorva.testing;

import com.quorva.phone.Later;

public final class HandOver {
    private HandOver() {}

    /** Takes and lets go of the test's hand-over lock: everything this thread did so far is handed over. */
    public static native void reached();

    /** Runs reached() on the phone's event thread after every delivery now due; returns once it has run. */
    public static void passEventThread() {
        Later.soon(HandOver::reached);
        Later.advance(0);
    }
}
