#pragma once

#include "support/FolderMount.h"

// Makes a folder read-only for as long as the object lives, as a read-only
// mount is: root too is refused there with EROFS. The folder is mounted over
// itself, then made read-only.
class ReadOnlyMount : public FolderMount {
public:
    explicit ReadOnlyMount(const QString& folder) : FolderMount(folder)
    {
        if (Mount(this->folder().constData(), nullptr, MS_BIND, nullptr, "cannot mount"))
            Mount(nullptr, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr, "cannot make read-only");
    }
};
