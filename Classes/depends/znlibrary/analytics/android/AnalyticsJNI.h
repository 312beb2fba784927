// The bridge to the Java analytics object (com.quorva.library.analyticssdk.ZNAnalytics). Calls run on the
// engine thread; nothing comes back. The single instance is never freed.
#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "depends/znlibrary/jni/JavaBridge.h"

class AnalyticsJNI : public JavaBridge {
  public:
    static AnalyticsJNI* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Registration: the class, the object, then the five methods (each operation tests its own).
    bool init(JNIEnv* env, jobject object);

    // Java sendEvent(name, value, ""); nothing without the Java object.
    void sendEvent(std::string name, std::string value);
    // Java sendEvent(name, value, a java.util.HashMap of the entries, put in ascending key order).
    void sendEvent(std::string name, std::string value, std::map<std::string, std::string> entries);
    void setDebugMode(bool debug);
    void endSession();
    bool getDebugMode();

  private:
    AnalyticsJNI();
};

// The native method of com.quorva.library.analyticssdk.ZNAnalytics.
extern "C" {
JNIEXPORT void JNICALL Java_com_quorva_library_analyticssdk_ZNAnalytics_nativeInit(JNIEnv* env,
                                                                                   jobject object);
}
