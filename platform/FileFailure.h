#pragma once

// What went wrong with a settings file, for the caller to put into words.
struct FileFailure {
    enum Kind {
        None,
        System,           // the system refused; `error` holds the errno
        NotARegularFile,  // a pipe, a device or a socket
        TooLarge,         // larger than a settings file can be
        WouldOutgrow,     // saved, it would be larger than a load accepts
        NotText,          // UTF-16 or other bytes a text file never holds
        CannotReadBack,   // a name or value the file could not give back as written
    };

    Kind kind = None;
    int error = 0;

    static FileFailure FromErrno(int number) { return {System, number}; }
    explicit operator bool() const { return kind != None; }
    bool operator==(const FileFailure&) const = default;
};
