// Replays a fuzz target's corpus as an ordinary test, so inputs that once broke a reader are checked
// on every build, natively and under Wine. The target defines LLVMFuzzerTestOneInput; KV_FUZZ_CORPUS
// names the folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::filesystem::path CorpusFolder() {
#if defined(_WIN32)
  // Wine maps the Unix root to drive Z:.
  return std::filesystem::path("Z:" KV_FUZZ_CORPUS);
#else
  return std::filesystem::path(KV_FUZZ_CORPUS);
#endif
}

TEST(FuzzReplay, EveryCorpusInputRunsCleanly) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder()))
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  ASSERT_FALSE(inputs.empty()) << "empty corpus " << CorpusFolder();
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fuzz entry never fails a run by returning; a crash or sanitizer report is the failure.
    EXPECT_EQ(0, LLVMFuzzerTestOneInput(bytes.data(), bytes.size()));
  }
}

}  // namespace
