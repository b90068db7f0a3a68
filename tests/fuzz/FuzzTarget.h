#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// What every fuzz target is made of. Besides libFuzzer's
// LLVMFuzzerTestOneInput, a target defines FuzzSetUp and GeneratedInputs;
// FuzzTarget.cpp runs them before the first input, both under libFuzzer and
// in the replay that the tests run.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Once per process, before any input.
void FuzzSetUp(int& argc, char** argv);

// Inputs too large to keep among the seeds, built afresh for every run.
// Kept out of libFuzzer's corpus, they do not raise the length of the inputs
// it tries.
struct GeneratedInput {
    const char* name;
    QByteArray bytes;
};
std::vector<GeneratedInput> GeneratedInputs();

// A folder for the files under test, on a memory file system where there is
// one: every run writes and replaces a file, and the disk would set the pace.
inline const QTemporaryDir& ScratchFolder()
{
    static const QTemporaryDir folder(
        (QFileInfo("/dev/shm").isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath()) + "/qvn-fuzz-XXXXXX");
    return folder;
}

// Whether the folder of `path` holds that file and nothing else: a save
// leaves no copy or backup beside the file. The files under test have the
// scratch folder to themselves.
inline bool AloneInFolder(const QString& path)
{
    const QFileInfo file(path);
    return file.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) ==
           QStringList{file.fileName()};
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// A failed property stops the run; libFuzzer keeps the input that did it.
#define FUZZ_REQUIRE(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
