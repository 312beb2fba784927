// Outcomes a phone delivers later and from a thread of its own (a video finishing, a permission answer, a
// share result): each runs on the phone's event thread ("PhoneEvents") once the phone's time reaches it.
// The phone's time moves only through advance() (the activity moves it by each frame's time, tests move it
// as they like), and advance() returns only after everything that fell due has run, so a run is the same
// every time for the same frames.
package com.quorva.phone;

import java.util.PriorityQueue;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

public final class Later {
    /** The name of the thread every delivery runs on. */
    public static final String THREAD_NAME = "PhoneEvents";

    private static final class Delivery implements Comparable<Delivery> {
        final double due;
        final long order;
        final Runnable what;

        Delivery(double due, long order, Runnable what) {
            this.due = due;
            this.order = order;
            this.what = what;
        }

        @Override
        public int compareTo(Delivery other) {
            int byTime = Double.compare(due, other.due);
            return byTime != 0 ? byTime : Long.compare(order, other.order);
        }
    }

    private static final Object lock = new Object();
    private static final PriorityQueue<Delivery> pending = new PriorityQueue<>();
    private static final ExecutorService events = Executors.newSingleThreadExecutor(runnable -> {
        Thread thread = new Thread(runnable, THREAD_NAME);
        thread.setDaemon(true);
        return thread;
    });
    private static double now = 0;
    private static long order = 0;

    private Later() {}

    /** Runs `what` on the event thread once the phone's time has moved `seconds` on from now. */
    public static void after(double seconds, Runnable what) {
        synchronized (lock) {
            pending.add(new Delivery(now + Math.max(0, seconds), ++order, what));
        }
    }

    /** Runs `what` on the event thread at the next advance, however small. */
    public static void soon(Runnable what) {
        after(0, what);
    }

    /**
     * Moves the phone's time on by `seconds` and runs every delivery now due, in the order of their times
     * (then of their posting), including those that due deliveries post. Returns when all have run. A time
     * that is not a finite number (a broken frame time) moves nothing, nor does a negative one.
     */
    public static void advance(double seconds) {
        synchronized (lock) {
            if (Double.isFinite(seconds) && seconds > 0) {
                now += seconds;
            }
        }
        runDue(false);
    }

    /** Runs every pending delivery at once, whatever its time, and those they post; the time stays. */
    public static void flush() {
        runDue(true);
    }

    /** Drops every pending delivery and sets the phone's time back to 0. */
    public static void reset() {
        synchronized (lock) {
            pending.clear();
            now = 0;
        }
    }

    public static int pending() {
        synchronized (lock) {
            return pending.size();
        }
    }

    /** The phone's time in seconds since the start (or the last reset). */
    public static double now() {
        synchronized (lock) {
            return now;
        }
    }

    private static void runDue(boolean all) {
        Delivery next;
        while ((next = takeDue(all)) != null) {
            run(next.what);
        }
    }

    private static Delivery takeDue(boolean all) {
        synchronized (lock) {
            Delivery first = pending.peek();
            if (first == null || (!all && first.due > now)) {
                return null;
            }
            return pending.poll();
        }
    }

    // A delivery that throws is reported and the others still run, as on a phone.
    private static void run(Runnable what) {
        Runnable guarded = () -> {
            try {
                what.run();
            } catch (RuntimeException | Error failure) {
                System.err.println("Later: a delivery failed: " + failure);
            }
        };
        if (Thread.currentThread().getName().equals(THREAD_NAME)) {
            guarded.run();  // advance() from a delivery: already on the event thread
            return;
        }
        Future<?> done = events.submit(guarded);
        try {
            done.get();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException unexpected) {
            System.err.println("Later: a delivery failed: " + unexpected.getCause());
        }
    }
}
