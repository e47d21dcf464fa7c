// Replays every file of a corpus directory (and a few generated inputs) through a fuzz target, so
// that the test suite runs the targets without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void run(const std::vector<uint8_t>& input)
{
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
}
} // namespace

int main(int argc, char** argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path path(argv[i]);
        std::error_code error;
        if (!std::filesystem::is_directory(path, error))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            run(bytes);
            ++count;
        }
    }
    // Random inputs with a fixed seed: the same every run.
    std::mt19937 random(12345);
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> bytes(random() % 600);
        for (auto& byte : bytes)
            byte = static_cast<uint8_t>(random());
        run(bytes);
        ++count;
    }
    std::printf("replayed %d inputs\n", count);
    return 0;
}
