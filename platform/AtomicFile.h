#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` in one step: the bytes go to a
// temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the old one. On any failure the old file is
// untouched, no temporary file is left, and `error` (if given) says why.
// An existing file keeps its permissions; a new one gets the usual ones.
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
