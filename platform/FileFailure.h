#pragma once

#include <cerrno>
#include <sys/stat.h>

// What went wrong with a settings file, for the caller to put into words.
struct FileFailure {
    enum Kind {
        None,
        System,           // the system refused; `error` holds the errno
        NotARegularFile,  // a pipe, a device or a socket
        TooLarge,         // larger than a settings file can be
        WouldOutgrow,     // saved, it would be larger than a load accepts
        NotText,          // UTF-16 text, which the program does not read
        NotSettings,      // other bytes no text file holds (a NUL): a picture, UTF-32
        CannotReadBack,   // a name or value the file could not give back as written
    };

    Kind kind = None;
    int error = 0;

    static FileFailure FromErrno(int number) { return {System, number}; }
    // Only a regular file can be a settings file; a folder keeps the
    // system's own reason. None for a regular file.
    static FileFailure OfType(mode_t mode)
    {
        if (S_ISDIR(mode))
            return FromErrno(EISDIR);
        if (!S_ISREG(mode))
            return {NotARegularFile};
        return {};
    }
    explicit operator bool() const { return kind != None; }
    bool operator==(const FileFailure&) const = default;
};
