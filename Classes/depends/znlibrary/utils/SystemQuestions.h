// The two questions the file helpers ask of the phone: the external storage path and the number of files in
// an asset folder. The system functions answer them and install their answerer when they are built; until
// then FileUtility answers "" and 0, what a missing Java side gives.
#pragma once

#include <cstdint>
#include <string>

class SystemQuestions {
  public:
    virtual std::string storagePath() = 0;
    virtual int32_t assetFileCount(const std::string& folder) = 0;

  protected:
    SystemQuestions() = default;
    SystemQuestions(const SystemQuestions&) = default;
    SystemQuestions& operator=(const SystemQuestions&) = default;
    ~SystemQuestions() = default;
};
