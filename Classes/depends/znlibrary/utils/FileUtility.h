// File-system helpers over POSIX calls, plus two questions the Java side answers (storage path, asset file
// count) through the installed SystemQuestions. Paths are std::string throughout; walking and removing never
// follow a symbolic link into another tree. Static functions only; the file helpers are safe on any thread,
// the two questions are asked on the engine thread.
#pragma once

#include <cstdint>
#include <string>

class SystemQuestions;

class FileUtility {
  public:
    // Creates the directory with permissions 0777 (set with chmod, the process's creation mask untouched);
    // true when it was created or a directory already stands there.
    static bool createDirectory(const char* path);
    // True when the path is not empty and names a file that can be opened for reading.
    static bool isFileExist(const std::string& path);
    // Creates the file, or truncates it to empty; false for an empty path or a failure.
    static bool createFile(const std::string& path);
    // The part before the last '/' when that '/' is the third character or later; otherwise the whole path.
    static std::string getFileDirectory(const std::string& path);
    // The directory, a '/' unless it already ends with one, and the name.
    static std::string getFilePath(const char* directory, const char* name);
    // Whether the path itself (a final symbolic link not followed) is a directory, or a regular file.
    static bool isDir(const char* path);
    static bool isFile(const std::string& path);
    // Removes a regular file, or empties a directory (keeping it) of everything inside it. Symbolic links are
    // removed as links; what they point to is left alone, however the path is spelled ("tree/link/" names the
    // link, which is not a directory: nothing happens). False whenever something is left: a directory that
    // cannot be opened, or an entry that cannot be removed.
    static bool removeDir(const std::string& path);

    // The external storage path the system functions report; "" while they cannot answer.
    static std::string getStoragePath();
    // The number of files in an asset folder, as the system functions count it; 0 while they cannot answer.
    static int32_t getImgFileCount(const std::string& folder);
    // The answerer of the two questions above (the system functions install theirs); null: none.
    static void setSystemQuestions(SystemQuestions* questions);
};
