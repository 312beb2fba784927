// Analytics events to the Java side's analytics object, with one value or with a map of texts, and the
// timing of one visit at a time: a single start time shared by every timed event. Fire and forget; engine
// thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class ZNAnalysis {
  public:
    static ZNAnalysis* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();
    virtual ~ZNAnalysis() = default;

    void sendEvent(std::string name, std::string value);
    void sendEvent(std::string name, std::string value, std::map<std::string, std::string> entries);
    // Prints a line of asterisks and starts the shared timer (the name is not used).
    void beginEvent(std::string name);
    // Prints a line of asterisks and sends the whole seconds since the last beginEvent as the event's value.
    // Without any beginEvent there is no visit to time: nothing is sent.
    void endEvent(std::string name);
    // Wall-clock milliseconds.
    int64_t currentTimeMillis();

    void setDebugMode(bool debug);
    bool getDebugMode();
    void endSession();

  private:
    ZNAnalysis() = default;

    int64_t _startSeconds = 0;
    bool _started = false;
};
