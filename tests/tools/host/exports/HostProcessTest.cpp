// tarvo-host run as a process with its output through a pipe (block-buffered): the program ends as soon
// as a verb's output is written, so every verb's output must be whole and its status right when the
// process is gone. ezdxf reads the same drawing and the file convert writes.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kSample = std::filesystem::path(KV_HOST_PROGRAM).parent_path().string() + "/samples/sample.dxf";

int Status(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

//! The model space's entity count per type, as ezdxf reads `path`: "TYPE COUNT" lines. The drawing
//! library holds a 2D polyline as a lightweight one, and names it so.
std::map<std::string, int> EzdxfCounts(const std::string& path) {
  std::string output;
  const int status = kvtest::RunCommand(
      "/usr/bin/python3 -c \"import sys, collections, ezdxf\n"
      "def kind(e): return 'LWPOLYLINE' if e.dxftype() == 'POLYLINE' and e.is_2d_polyline else e.dxftype()\n"
      "c = collections.Counter(kind(e) for e in ezdxf.readfile(sys.argv[1]).modelspace())\n"
      "for k in sorted(c): print(k, c[k])\" '" +
          path + "'",
      output);
  EXPECT_EQ(status, 0) << output;
  std::map<std::string, int> counts;
  std::istringstream lines(output);
  std::string type;
  int count = 0;
  while (lines >> type >> count) {
    counts[type] = count;
  }
  return counts;
}

//! The "  TYPE COUNT" lines under "model space:" of `info`'s output.
std::map<std::string, int> InfoCounts(const std::string& output) {
  std::map<std::string, int> counts;
  std::istringstream lines(output);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line.rfind("model space:", 0) == 0) {
      inside = true;
    } else if (inside && line.rfind("  ", 0) == 0) {
      std::istringstream fields(line);
      std::string type;
      int count = 0;
      fields >> type >> count;
      counts[type] = count;
    } else {
      inside = false;
    }
  }
  return counts;
}

std::string RunHost(const std::string& arguments, int& status) {
  std::string output;
  status = Status(kvtest::RunCommand(std::string("'") + KV_HOST_PROGRAM + "' " + arguments, output));
  return output;
}

}  // namespace

TEST(HostProcessTest, EveryVerbsOutputIsWholeAndItsStatusRightWhenTheProcessEnds) {
  const std::filesystem::path dir = std::filesystem::path(KV_HOST_EXPORTS_DIR) / "process";
  std::filesystem::create_directories(dir);
  const std::map<std::string, int> expected = EzdxfCounts(kSample);
  ASSERT_FALSE(expected.empty());

  int status = 0;
  std::string out = RunHost("info '" + kSample + "'", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(InfoCounts(out), expected) << out;
  EXPECT_NE(out.find("\nlayers:"), std::string::npos) << out;
  // The last section printed, with its lines.
  const size_t styles = out.find("\ntext styles:\n");
  ASSERT_NE(styles, std::string::npos) << out;
  EXPECT_GT(out.size(), styles + 14) << out;

  const std::string png = (dir / "sample.png").string();
  std::filesystem::remove(png);
  out = RunHost("render '" + kSample + "' -o '" + png + "' --size 320x200", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\nwindow: "), std::string::npos) << out;
  std::ifstream picture(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 12u);
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");  // the picture closed before the end

  const std::string dxf = (dir / "sample-copy.dxf").string();
  std::filesystem::remove(dxf);
  out = RunHost("convert '" + kSample + "' '" + dxf + "'", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find(" written as DXF "), std::string::npos) << out;
  EXPECT_EQ(EzdxfCounts(dxf), expected);

  // Failures keep their status and their message.
  out = RunHost("info '" + (dir / "missing.dxf").string() + "'", status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("tarvo-host: "), std::string::npos) << out;
  out = RunHost("render '" + kSample + "' -o '" + (dir / "sample.gif").string() + "'", status);
  EXPECT_EQ(status, 2) << out;
}
