// Every shared sample drawing exported by tarvo-host render (tools/host/export_check.py): the PDF of its
// model space checked by qpdf and poppler (one page of the size asked for, the ink where the PNG render of
// the same window has it, the texts found, no colour under the mono and grayscale policies, a page per
// drawn layout), and the PNG, BMP and JPEG pictures decoded by Pillow. Native builds, where the script
// and the independent readers run.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

TEST(HostExportsTest, EverySampleExportsAsPdfAndPicturesTheReadersAgreeWith) {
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
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  std::string command = std::string("/usr/bin/python3 '") + KV_HOST_EXPORT_CHECK + "' '" + KV_HOST_PROGRAM + "' '" +
                        KV_HOST_EXPORTS_DIR + "'";
  for (const std::string& file : files) {
    command += " '" + file + "'";
  }
  std::string output;
  const int status = kvtest::RunCommand(command, output);
  EXPECT_EQ(status, 0) << output;
  std::printf("%s", output.c_str());
}
