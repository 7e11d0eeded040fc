// A bounded run of a fuzzer entry without libFuzzer, for the ordinary test
// suite (a build of the fuzzers proper needs clang): the inputs of the given
// folders go in first, then mutations of them (bytes changed, dictionary
// words put in, pieces cut or repeated, two inputs joined) drawn from a fixed
// seed, until the time runs out. The entry stops the process on a finding.
//
//   tarn_fuzz_paths_bounded SECONDS [-dict=FILE] FOLDER...
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;
using Input = std::vector<std::uint8_t>;

Input read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The quoted words of a libFuzzer dictionary (no escapes beyond \" and \\).
std::vector<std::string> read_dictionary(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream f(path);
    for (std::string line; std::getline(f, line);) {
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        std::string word;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) ++i;
            word += line[i];
        }
        words.push_back(word);
    }
    return words;
}

struct Random {
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
};

void run(const Input& in) { LLVMFuzzerTestOneInput(in.data(), in.size()); }

Input mutate(const std::vector<Input>& pool, const std::vector<std::string>& words, Random& rng) {
    Input in = pool[rng.below(pool.size())];
    const std::size_t steps = 1 + rng.below(4);
    for (std::size_t s = 0; s < steps; ++s) {
        // The first byte picks the function-table row: kept, changed on purpose only.
        const std::size_t at = in.size() > 1 ? 1 + rng.below(in.size() - 1) : in.size();
        switch (rng.below(6)) {
        case 0:
            if (at < in.size()) in[at] = static_cast<std::uint8_t>(rng.next());
            break;
        case 1:
            if (!words.empty()) {
                const std::string& w = words[rng.below(words.size())];
                in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), w.begin(), w.end());
            }
            break;
        case 2:
            if (at < in.size())
                in.erase(in.begin() + static_cast<std::ptrdiff_t>(at),
                         in.begin() + static_cast<std::ptrdiff_t>(std::min(in.size(), at + 1 + rng.below(16))));
            break;
        case 3:
            if (at < in.size()) {
                const std::size_t len = std::min(in.size() - at, 1 + rng.below(64));
                const Input piece(in.begin() + static_cast<std::ptrdiff_t>(at),
                                  in.begin() + static_cast<std::ptrdiff_t>(at + len));
                in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
            }
            break;
        case 4: {
            const Input& other = pool[rng.below(pool.size())];
            if (other.size() > 1) {
                const std::size_t from = 1 + rng.below(other.size() - 1);
                in.resize(at);
                in.insert(in.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
            }
            break;
        }
        default:
            if (!in.empty()) in[0] = static_cast<std::uint8_t>(rng.next());
            break;
        }
    }
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: SECONDS [-dict=FILE] FOLDER...\n", stderr);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    std::vector<std::string> words;
    std::vector<Input> pool;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-dict=", 0) == 0) {
            words = read_dictionary(arg.substr(6));
            continue;
        }
        std::error_code ec;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(arg, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& p : files) pool.push_back(read_file(p));
    }
    if (pool.empty()) {
        std::fputs("no inputs\n", stderr);
        return 2;
    }
    for (const Input& in : pool) run(in);
    Random rng;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::size_t runs = pool.size();
    while (std::chrono::steady_clock::now() < end) {
        run(mutate(pool, words, rng));
        ++runs;
    }
    std::printf("bounded run: %zu inputs, no findings\n", runs);
    return 0;
}
