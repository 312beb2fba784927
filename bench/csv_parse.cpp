// Table loading speed: the game's table reader on a generated 5 MB table, beside a bare parser of the same
// dialect written for speed here: it reads the file into one buffer, finds each row's end with memchr (and,
// in a file holding a CR, the row's last LF with memrchr), and cuts the row's cells in one pass over its
// bytes, in place. Both run on the table with CR LF line ends and on the same table with LF alone. Before
// timing, the reader's cells are compared with the bare parser's, cell by cell; a difference fails the run.
// A third pair reads every row of a wide table by its columns' names, as the game reads its tables.
// On a shared machine run it with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true: the
// ratios then come from the medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FigureReporter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/FileUtils.h"

namespace {

const char* const CRLF_TABLE = "table-crlf.csv";
const char* const LF_TABLE = "table-lf.csv";

std::filesystem::path& tableFolder() {
    static std::filesystem::path folder;
    return folder;
}

size_t tableSize(const char* name) {
    return static_cast<size_t>(std::filesystem::file_size(tableFolder() / name));
}

// A catalogue-like table: a header, then rows of numbers, names, quoted texts with commas, and paths, each
// row ended by `lineEnd`.
std::string tableText(size_t targetBytes, const std::string& lineEnd) {
    std::string text = "id,mode,sort,type,coin,icon_url,res,description" + lineEnd;
    unsigned seed = 12345;
    for (size_t row = 1; text.size() < targetBytes; ++row) {
        seed = seed * 1103515245u + 12345u;
        text += std::to_string(row) + "," + std::to_string(seed % 7) + ",dress_" + std::to_string(seed % 13) +
                "," + std::to_string(seed % 3) + ",-" + std::to_string(seed % 500) + ",content/dress/icon/" +
                std::to_string(row % 100) + ".png,content/dress/res/" + std::to_string(row) +
                ".png,\"a skirt, blue, size " + std::to_string(seed % 40) + "\"" + lineEnd;
    }
    return text;
}

// The bare parser. The dialect: a file holding any CR is cut into rows at CR, each losing its last LF; a file
// without CR is cut at LF; empty rows are dropped. A cell opening with a quote ends at the next quote and the
// byte after that quote is taken as the separator; a quote that never closes makes an empty cell, and the
// next cell starts right after it. Other cells end at a comma.
class BareTable {
  public:
    explicit BareTable(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            if (fd >= 0) {
                ::close(fd);
            }
            return;
        }
        const auto size = static_cast<size_t>(info.st_size);
        _bytes.reset(static_cast<char*>(std::malloc(size + 1)));
        size_t used = 0;
        ssize_t got = 0;
        while (used < size && (got = ::read(fd, _bytes.get() + used, size - used)) > 0) {
            used += static_cast<size_t>(got);
        }
        ::close(fd);
        cut(_bytes.get(), used);
    }

    size_t rows() const { return _rowEnds.size(); }
    size_t cellCount(size_t row) const { return _rowEnds[row] - (row == 0 ? 0 : _rowEnds[row - 1]); }
    // "" past the row's end, as the reader answers.
    const char* cell(size_t row, size_t col) const {
        return col < cellCount(row) ? _cells[_rowEnds[row] - cellCount(row) + col] : "";
    }

  private:
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    void cut(char* data, size_t size) {
        char* const end = data + size;
        *end = '\0';
        _cells.reserve(size / 8 + 1);
        const bool crRows = std::memchr(data, '\r', size) != nullptr;
        const char lineEnd = crRows ? '\r' : '\n';
        for (char* row = data; row < end;) {
            auto* found = static_cast<char*>(std::memchr(row, lineEnd, size_t(end - row)));
            char* rowEnd = found != nullptr ? found : end;
            char* const next = rowEnd + 1;
            if (crRows) {
                if (auto* lf = static_cast<char*>(memrchr(row, '\n', size_t(rowEnd - row)))) {
                    // Drop it by moving the shorter side over it.
                    if (lf - row <= rowEnd - lf - 1) {
                        std::memmove(row + 1, row, size_t(lf - row));
                        ++row;
                    } else {
                        std::memmove(lf, lf + 1, size_t(rowEnd - lf - 1));
                        --rowEnd;
                    }
                }
            }
            if (rowEnd > row) {
                cutRow(row, rowEnd);
                _rowEnds.push_back(_cells.size());
            }
            row = next;
        }
    }

    // The first comma in [p, end), or `end`: eight bytes at a time while eight are left.
    static char* findComma(char* p, char* end) {
        constexpr uint64_t ONES = 0x0101010101010101ull;
        constexpr uint64_t COMMAS = ONES * uint64_t(',');
        for (; end - p >= 8; p += 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, 8);
            const uint64_t x = word ^ COMMAS;  // a zero byte where a comma is
            const uint64_t zeros = (x - ONES) & ~x & (ONES << 7);
            if (zeros != 0) {
                return p + (__builtin_ctzll(zeros) >> 3);
            }
        }
        while (p < end && *p != ',') {
            ++p;
        }
        return p;
    }

    // Cuts [p, end) into cells; the byte at `end` (the line end, or the closing NUL) ends the last cell.
    void cutRow(char* p, char* end) {
        for (;;) {
            if (p < end && *p == '"') {
                auto* close = static_cast<char*>(std::memchr(p + 1, '"', size_t(end - p - 1)));
                if (close == nullptr) {
                    _cells.push_back("");
                    ++p;
                    continue;
                }
                *close = '\0';
                _cells.push_back(p + 1);
                if (close + 1 >= end) {
                    break;
                }
                p = close + 2;
                continue;
            }
            char* q = findComma(p, end);
            _cells.push_back(p);
            if (q == end) {
                break;
            }
            *q = '\0';
            p = q + 1;
        }
        *end = '\0';
    }

    std::unique_ptr<char, Free> _bytes;
    std::vector<const char*> _cells;
    std::vector<size_t> _rowEnds;  // one past each row's last cell in _cells
};

// The reader's rows and cells must be the bare parser's, or the ratio compares different work.
bool sameCells(const char* name) {
    CSVParse* reader = CSVParse::create(name);
    const BareTable bare((tableFolder() / name).string());
    size_t differing = 0;
    size_t widest = 0;
    const size_t rows = bare.rows();
    for (size_t r = 0; r < rows; ++r) {
        widest = std::max(widest, bare.cellCount(r));
    }
    if (reader == nullptr || reader->getRows() != rows || reader->getCols() != widest) {
        std::fprintf(stderr, "%s: the reader has %llu rows of up to %llu cells, the bare parser %zu of %zu\n",
                     name, reader ? static_cast<unsigned long long>(reader->getRows()) : 0ull,
                     reader ? static_cast<unsigned long long>(reader->getCols()) : 0ull, rows, widest);
        return false;
    }
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c <= widest; ++c) {
            differing += std::strcmp(reader->getData(uint32_t(r), uint32_t(c)), bare.cell(r, c)) != 0;
        }
    }
    engine::ReleasePool::getInstance()->drain();
    if (differing != 0) {
        std::fprintf(stderr, "%s: %zu cells differ between the reader and the bare parser\n", name,
                     differing);
        return false;
    }
    return true;
}

// The timed loads, out of line on both sides, so that callgrind --toggle-collect counts one load's work.
[[gnu::noinline]] uint64_t loadWithReader(const char* name) {
    const uint64_t rows = CSVParse::create(name)->getRows();
    engine::ReleasePool::getInstance()->drain();
    return rows;
}
[[gnu::noinline]] size_t loadBare(const std::string& path) {
    return BareTable(path).rows();
}

void BM_CSVParse(benchmark::State& state, const char* name) {
    const size_t size = tableSize(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadWithReader(name));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK_CAPTURE(BM_CSVParse, crlf, CRLF_TABLE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CSVParse, lf, LF_TABLE)->Unit(benchmark::kMillisecond);

void BM_BareParse(benchmark::State& state, const char* name) {
    const std::string path = (tableFolder() / name).string();
    const size_t size = tableSize(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadBare(path));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK_CAPTURE(BM_BareParse, crlf, CRLF_TABLE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, lf, LF_TABLE)->Unit(benchmark::kMillisecond);

}  // namespace

// A wide table's rows read by their columns' names, as the game reads its tables' rows (every header name
// of row 0 looked up for each row): the reader's loading and lookups beside the bare parser's loading and an
// index of its header made here. A lookup that scanned the header made this rows x columns squared.
const char* const WIDE_TABLE = "table-wide.csv";
constexpr int WIDE_COLUMNS = 2000;
constexpr int WIDE_ROWS = 200;

std::string wideTableText() {
    std::string text;
    for (int col = 0; col < WIDE_COLUMNS; ++col) {
        text += (col == 0 ? "column_" : ",column_") + std::to_string(col);
    }
    for (int row = 1; row < WIDE_ROWS; ++row) {
        text += "\n";
        for (int col = 0; col < WIDE_COLUMNS; ++col) {
            text += (col == 0 ? "" : ",") + std::to_string((row * 31 + col) % 1000);
        }
    }
    return text + "\n";
}

// The sum of the lengths of every cell found by name: the same on both sides when they found the same cells.
[[gnu::noinline]] size_t readByNameWithReader(const char* name) {
    CSVParse* reader = CSVParse::create(name);
    size_t length = 0;
    for (uint32_t row = 0; row < reader->getRows(); ++row) {
        for (uint32_t col = 0; col < WIDE_COLUMNS; ++col) {
            length += std::strlen(reader->getDatas(row, reader->getData(0, col)));
        }
    }
    engine::ReleasePool::getInstance()->drain();
    return length;
}

[[gnu::noinline]] size_t readByNameBare(const std::string& path) {
    const BareTable bare(path);
    std::unordered_map<std::string_view, size_t> header;
    for (size_t col = bare.cellCount(0); col-- > 0;) {
        header[bare.cell(0, col)] = col;  // the first of equal names wins
    }
    size_t length = 0;
    for (size_t row = 0; row < bare.rows(); ++row) {
        for (size_t col = 0; col < WIDE_COLUMNS; ++col) {
            length += std::strlen(bare.cell(row, header.find(bare.cell(0, col))->second));
        }
    }
    return length;
}

void BM_CSVReadByName(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(readByNameWithReader(WIDE_TABLE));
    }
}
BENCHMARK(BM_CSVReadByName)->Unit(benchmark::kMillisecond);

void BM_BareReadByName(benchmark::State& state) {
    const std::string path = (tableFolder() / WIDE_TABLE).string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readByNameBare(path));
    }
}
BENCHMARK(BM_BareReadByName)->Unit(benchmark::kMillisecond);

bool sameCellsByName() {
    const size_t reader = readByNameWithReader(WIDE_TABLE);
    const size_t bare = readByNameBare((tableFolder() / WIDE_TABLE).string());
    if (reader != bare) {
        std::fprintf(stderr, "%s: the reader found %zu bytes of cells by name, the bare parser %zu\n",
                     WIDE_TABLE, reader, bare);
        return false;
    }
    return true;
}

// Checks that both parsers cut the same cells, runs both on both tables and prints the ratios.
int main(int argc, char** argv) {
    tableFolder() = std::filesystem::temp_directory_path() / ("bench-csv-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tableFolder());
    const std::pair<const char*, const char*> tables[] = {{CRLF_TABLE, "\r\n"}, {LF_TABLE, "\n"}};
    for (const auto& [name, lineEnd] : tables) {
        std::ofstream(tableFolder() / name, std::ios::binary) << tableText(5u * 1024u * 1024u, lineEnd);
    }
    std::ofstream(tableFolder() / WIDE_TABLE, std::ios::binary) << wideTableText();
    engine::FileUtils::getInstance()->setAssetRoot(tableFolder().string());

    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    int result = 1;
    if (sameCells(CRLF_TABLE) && sameCells(LF_TABLE) && sameCellsByName()) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        for (const auto& [name, lineEnds] : {std::pair{CRLF_TABLE, "crlf"}, std::pair{LF_TABLE, "lf"}}) {
            const std::string label = std::string("table of ") + std::to_string(tableSize(name) / 1024) +
                                      " KiB with " + lineEnds + " line ends";
            reporter.printRatio(label.c_str(), std::string("BM_CSVParse/") + lineEnds,
                                std::string("BM_BareParse/") + lineEnds, "reader / bare parser");
            const FigureReporter::Figures reader = reporter.get(std::string("BM_CSVParse/") + lineEnds);
            if (reader.real > 0) {
                std::printf("  the reader reads it at %.0f MB/s\n",
                            static_cast<double>(tableSize(name)) / (reader.real / 1000.0) / 1e6);
            }
        }
        const std::string wide = "rows of a table of " + std::to_string(WIDE_COLUMNS) + " columns and " +
                                 std::to_string(WIDE_ROWS) + " rows read by column name";
        reporter.printRatio(wide.c_str(), "BM_CSVReadByName", "BM_BareReadByName", "reader / bare parser");
        result = reporter.exitCode();
    }
    std::filesystem::remove_all(tableFolder());
    benchmark::Shutdown();
    return result;
}
