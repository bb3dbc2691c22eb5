/*
 * Measures an atomic text write to one path in a temporary folder, so that after the first
 * iteration each write replaces an existing file.
 */
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{

// One save-sized replacement: temporary file, write, fsync, rename, folder fsync.
void BM_WriteAllTextAtomic200Bytes(benchmark::State& state)
{
    const Engine::Files::TemporaryFolder folder("huestack-bench");
    const std::string path = folder.File("save.json");
    const std::string text(200, 'x');
    for (auto _ : state)
        Engine::Files::WriteAllTextAtomic(path, text);
    // Counts the text alone, 200 bytes an iteration: 1,000 iterations report 200,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WriteAllTextAtomic200Bytes)->Unit(benchmark::kMicrosecond);

} // namespace
