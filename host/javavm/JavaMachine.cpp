// Starting the Java virtual machine, and the sanitizers' view of it.
#include "javavm/JavaMachine.h"

#include <cstdio>
#include <thread>

// The virtual machine's own memory is not ours to check. The leak checker leaves what libjvm allocates
// through its own allocator (os::malloc and friends; a pattern on the whole library would also hide leaks
// of our callbacks, whose stacks run through libjvm on Java threads), and what Java's pictures and fonts keep
// in their native libraries (libawt's surfaces and libfontmanager's glyphs, freed by Java's disposer once the
// collector has run; the host's contact sheet draws with them, and no callback of ours runs under them). The
// thread sanitizer leaves races reported inside libjvm (its collector clears memory other threads used,
// synchronised in ways the sanitizer cannot see), but keeps seeing the library's locks, through which Java
// threads start and join. The hooks must stay visible: the sanitizer runtimes look them up in the program's
// dynamic symbols.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:os::malloc\nleak:os::realloc\nleak:os::strdup\nleak:libawt.so\nleak:libfontmanager.so\n";
}
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "race:libjvm.so\n";
}

namespace javavm {

JavaVM* start(const Options& options) {
    JavaVM* made = nullptr;
    std::thread([&options, &made] {
        std::vector<std::string> texts = {"-Djava.class.path=" + options.classPath,
                                          "-Djava.library.path=" + options.libraryPath,
                                          "-Djava.awt.headless=true"};
        texts.insert(texts.end(), options.extra.begin(), options.extra.end());
        std::vector<JavaVMOption> list(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            list[i].optionString = texts[i].data();
            list[i].extraInfo = nullptr;
        }
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(list.size());
        args.options = list.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        jint result = JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args);
        if (result != JNI_OK) {
            std::fprintf(stderr, "The Java virtual machine did not start (JNI error %d).\n", result);
            made = nullptr;
            return;
        }
        made->DetachCurrentThread();
    }).join();
    return made;
}

JNIEnv* attach(JavaVM* vm, const char* name) {
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        return env;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(name), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "The thread could not be attached to the Java virtual machine.\n");
        return nullptr;
    }
    return env;
}

}  // namespace javavm
