#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// One write into a store of 60 keys: the value change plus the atomic rewrite of the file.
static void BM_WriteOneKeyOf60(benchmark::State& state)
{
    QTemporaryDir dir;
    vorela::UserDefaults defaults(dir.filePath(QStringLiteral("user-defaults.json")));
    for (int i = 0; i < 60; ++i) {
        const QString key = QStringLiteral("key%1").arg(i);
        switch (i % 4) {
        case 0: defaults.setBool(key, true); break;
        case 1: defaults.setInteger(key, i); break;
        case 2: defaults.setDouble(key, i + 0.5); break;
        default: defaults.setString(key, QStringLiteral("value %1").arg(i)); break;
        }
    }
    double volume = 0;
    for (auto _ : state) {
        volume += 0.01;
        defaults.setDouble(QStringLiteral("soundVolume"), volume);
    }
}
BENCHMARK(BM_WriteOneKeyOf60)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
