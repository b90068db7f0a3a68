#pragma once

#include "platform/FileFailure.h"

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` in one step: the bytes go to a
// temporary copy in the same folder, are flushed to the disk, and the copy is
// renamed over the old file. A chain of links is followed to the file it ends
// at. An existing file is replaced only when it may be written and is a
// regular file; it keeps its permissions, and its owner and group where the
// account may set them. On any failure the old file is untouched, no copy is
// left, and `failure` (if given) says why.
bool ReplaceFile(const QString& path, const QByteArray& bytes, FileFailure* failure = nullptr);

// Why ReplaceFile would refuse `path` before writing anything, judged without
// writing anything: the links, the type of an existing file, whether the
// account may replace it, and whether a copy may be made and renamed in its
// folder (permissions, a read-only mount, an immutable or append-only file or
// folder). None when a ReplaceFile of `path` may go ahead; it may still fail
// for what only writing shows, such as a full disk.
FileFailure ReplaceRefusal(const QString& path);
