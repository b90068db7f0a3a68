#pragma once

#include "support/FolderMount.h"

// Puts a file system of a few kilobytes over a folder for as long as the
// object lives, so that a write past its room fails with ENOSPC, for root
// too. The folder's own files are hidden meanwhile.
class SmallDisk : public FolderMount {
public:
    SmallDisk(const QString& folder, int kilobytes) : FolderMount(folder)
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        Mount("qvn-small", "tmpfs", MS_NOSUID | MS_NODEV, options.constData(), "cannot mount a small file system over");
    }
};
