// tarvo-host's pictures beside an independent renderer (ezdxf's drawing add-on, through
// tools/host/compare_ezdxf.py): for every shared sample DXF both draw model space over the same window,
// and the share of our ink within 2 pixels of ezdxf's ink, and the reverse, must reach the floor, except
// for the files the exception table lists with their reasons. Native builds, where the script runs.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

//! The floor both shares must reach.
constexpr const char* kFloor = "0.9";

}  // namespace

TEST(HostPicturesTest, EverySampleDxfAgreesWithEzdxfOrIsAnException) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  std::vector<std::string> files;
  for (const char* folder : {"dxf", "dwg"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / folder)) {
      if (entry.path().extension() == ".dxf") {
        files.push_back(entry.path().string());
      }
    }
  }
  ASSERT_FALSE(files.empty());
  const std::string out = std::string(KV_HOST_PICTURES_DIR);
  std::string command = std::string("/usr/bin/python3 '") + KV_HOST_COMPARE + "' '" + KV_HOST_PROGRAM + "' '" + out +
                        "' --floor " + kFloor + " --table '" + KV_HOST_EXCEPTIONS + "'";
  for (const std::string& file : files) {
    command += " '" + file + "'";
  }
  std::string output;
  const int status = kvtest::RunCommand(command, output);
  EXPECT_EQ(status, 0) << output;
  std::printf("%s", output.c_str());
}
