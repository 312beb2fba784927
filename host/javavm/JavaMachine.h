// Starts the process's Java virtual machine, for the host and the tests' JVM support. The machine is made
// on a thread of its own, which then detaches (JNI_CreateJavaVM would otherwise keep the calling thread
// attached as "main" for good), so each thread of ours is attached by whoever needs it first, under the
// name they choose. Linking this also tells the sanitizers to leave libjvm's own work alone (see the
// source). One machine per process; it is never destroyed.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace javavm {

struct Options {
    // Class folders or jars, ':'-separated.
    std::string classPath;
    // Where System.loadLibrary looks.
    std::string libraryPath;
    // More options, as java takes them ("-Xmx128m").
    std::vector<std::string> extra;
};

// The machine; null (with the reason on standard error) when it does not start. Call once.
JavaVM* start(const Options& options);
// The calling thread's environment, attaching the thread under `name` when it is not attached yet; null
// when that fails.
JNIEnv* attach(JavaVM* vm, const char* name);

}  // namespace javavm
