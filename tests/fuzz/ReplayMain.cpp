// A fuzz target as a plain program: it runs the generated inputs and then
// every seed once, in name order, so that a target that no longer builds or
// a seed that fails again is caught by the tests without libFuzzer.
#include "tests/fuzz/FuzzTarget.h"

#include <QDirIterator>
#include <QStringList>

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    QStringList seeds;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (!QFileInfo(arg).isDir()) {
            seeds << arg;
            continue;
        }
        QDirIterator files(arg, QDir::Files);
        while (files.hasNext())
            seeds << files.next();
    }
    // A seed folder moved or renamed would otherwise pass as empty.
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "usage: %s SEED_FILE_OR_FOLDER...; no seeds found\n", argv[0]);
        return 2;
    }
    std::sort(seeds.begin(), seeds.end());

    LLVMFuzzerInitialize(&argc, &argv);
    for (const QString& seed : seeds) {
        QFile file(seed);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(seed));
            return 2;
        }
        const QByteArray bytes = file.readAll();
        std::fprintf(stderr, "seed: %s (%lld bytes)\n", qPrintable(seed), static_cast<long long>(bytes.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
    std::fprintf(stderr, "%lld seeds passed\n", static_cast<long long>(seeds.size()));
    return 0;
}
