// Every shared sample drawing through the product's own path and back (tools/host/check_roundtrip.py):
// tarvo-host reads it through the file entry point and the bridge and saves it as AC1015 DWG and as DXF;
// the kit rereads both strictly, ezdxf the DXF and LibreDWG the DWG, and per file the entity counts by
// type, the model space, the layers, the blocks and the entities' handles agree with the source, or the
// difference is named in the convert's audit with its count or in the exception table with its reason.
// Native builds, where the script and the independent readers run.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

TEST(HostRoundTripTest, EverySampleSurvivesTheProductsReadSaveReread) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  std::vector<std::string> files;
  for (const char* folder : {"dxf", "dwg"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".dxf" || extension == ".dwg") {
        files.push_back(entry.path().string());
      }
    }
  }
  ASSERT_FALSE(files.empty());
  std::string command = std::string("/usr/bin/python3 '") + KV_HOST_ROUNDTRIP + "' '" + KV_HOST_PROGRAM + "' '" +
                        KIT_DUMP_PROGRAM + "' '" + KIT_DWG_VALIDATOR + "' '" + KV_HOST_ROUNDTRIP_DIR + "' --table '" +
                        KV_HOST_ROUNDTRIP_EXCEPTIONS + "'";
  for (const std::string& file : files) {
    command += " '" + file + "'";
  }
  std::string output;
  const int status = kvtest::RunCommand(command, output);
  EXPECT_EQ(status, 0) << output;
  std::printf("%s", output.c_str());
}
