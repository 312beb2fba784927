// Table loading speed: the game's table reader on a generated 5 MB table, beside a bare read of the same file
// (read in blocks, counting bytes and lines). Both run in one program; the ratio of their times is printed
// last.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include "FigureReporter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string& tablePath() {
    static std::string path;
    return path;
}

size_t& tableSize() {
    static size_t size = 0;
    return size;
}

// A catalogue-like table: a header, then rows of numbers, names, quoted texts with commas, and paths.
void writeTable(const std::string& path, size_t targetBytes) {
    std::string text = "id,mode,sort,type,coin,icon_url,res,description\r\n";
    unsigned seed = 12345;
    for (size_t row = 1; text.size() < targetBytes; ++row) {
        seed = seed * 1103515245u + 12345u;
        text += std::to_string(row) + "," + std::to_string(seed % 7) + ",dress_" + std::to_string(seed % 13) +
                "," + std::to_string(seed % 3) + ",-" + std::to_string(seed % 500) + ",content/dress/icon/" +
                std::to_string(row % 100) + ".png,content/dress/res/" + std::to_string(row) +
                ".png,\"a skirt, blue, size " + std::to_string(seed % 40) + "\"\r\n";
    }
    std::ofstream(path, std::ios::binary) << text;
    tableSize() = text.size();
}

void BM_PlainRead(benchmark::State& state) {
    std::vector<char> block(1 << 16);
    for (auto _ : state) {
        std::FILE* file = std::fopen(tablePath().c_str(), "rb");
        size_t bytes = 0;
        size_t lines = 0;
        size_t got = 0;
        while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
            bytes += got;
            for (size_t i = 0; i < got; ++i) {
                lines += block[i] == '\n';
            }
        }
        std::fclose(file);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tableSize()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_CSVParse(benchmark::State& state) {
    for (auto _ : state) {
        CSVParse* table = CSVParse::create(tablePath().c_str());
        benchmark::DoNotOptimize(table->getRows());
        engine::ReleasePool::getInstance()->drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tableSize()));
}
BENCHMARK(BM_CSVParse)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of every benchmark as it is reported.

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench-csv-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    tablePath() = (dir / "table.csv").string();
    writeTable(tablePath(), 5u * 1024u * 1024u);
    engine::FileUtils::getInstance()->setAssetRoot(dir.string());

    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double plain = reporter.get("BM_PlainRead").real;
    double parse = reporter.get("BM_CSVParse").real;
    if (plain > 0 && parse > 0) {
        std::printf("Table of %zu bytes: reading and cutting it takes %.2f times a plain read (%.1f MB/s).\n",
                    tableSize(), parse / plain, static_cast<double>(tableSize()) / (parse / 1000.0) / 1e6);
    }
    std::filesystem::remove_all(dir);
    benchmark::Shutdown();
    return 0;
}
