// tarvo-host's pictures beside an independent renderer (ezdxf's drawing add-on, through
// tools/host/compare_ezdxf.py): for every shared sample DXF both draw model space over the same window,
// and the share of our ink within 2 pixels of ezdxf's ink, and the reverse, must reach the floor, except
// for the files the exception table lists with their reasons. Native builds, where the script runs.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// The exceptions whose reason is that ezdxf draws nothing of the file: ezdxf's picture over the
// extents ezdxf itself finds holds no ink, so the reason still stands (a newer ezdxf that draws them
// fails this, and the file goes back to the floor).
TEST(HostPicturesTest, EzdxfStillDrawsNothingOfTheFilesTheTableSaysSo) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  std::ifstream table(KV_HOST_EXCEPTIONS);
  std::vector<std::string> files;
  for (std::string line; std::getline(table, line);) {
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos ||
        line.compare(tab + 1, 19, "ezdxf draws nothing") != 0) {
      continue;
    }
    for (const char* folder : {"dxf", "dwg"}) {
      const std::filesystem::path file = std::filesystem::path(root) / folder / line.substr(0, tab);
      if (std::filesystem::exists(file)) {
        files.push_back(file.string());
      }
    }
  }
  ASSERT_FALSE(files.empty());
  std::string command =
      std::string("/usr/bin/python3 '") + KV_HOST_COMPARE + "' --own-window '" + KV_HOST_PICTURES_DIR + "'";
  for (const std::string& file : files) {
    command += " '" + file + "'";
  }
  std::string output;
  ASSERT_EQ(kvtest::RunCommand(command + " 2>/dev/null", output), 0) << output;
  std::istringstream lines(output);
  size_t checked = 0;
  for (std::string name; std::getline(lines, name, '\t');) {
    long pixels = -1;
    lines >> pixels;
    lines.ignore(1);
    EXPECT_EQ(pixels, 0) << name << ": ezdxf draws it now";
    ++checked;
  }
  EXPECT_EQ(checked, files.size()) << output;
}

// Every other exception's reason, checked on a copy of the file that ezdxf changed to take away what
// the reason blames, both programs drawing the copy over the window of the file itself: without the
// texts (and the wipeout frames), ezdxf's picture loses ink and the two pictures reach the floor both
// ways, so the texts (and frames) alone kept the file below it; the clipped references' file draws the
// same in ezdxf without its spatial filters, and without clip frames our picture lies within ezdxf's.
// A row that no check matches fails, as does a reason that stops being true.
TEST(HostPicturesTest, EveryOtherExceptionsReasonHoldsOnACopyWithoutWhatItBlames) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  struct Check {
    const char* phrase;   // in the reason
    const char* changes;  // compare_ezdxf.py --changed
    bool bothAtFloor;     // else only ours near theirs
    bool ezdxfLosesInk;   // else ezdxf's picture stays the same, pixel for pixel
  };
  const Check checks[] = {{"alternate units", "no-texts", true, true},
                          {"inline font", "no-texts", true, true},
                          {"wipeouts mask", "no-texts,no-wipeout-frames", true, true},
                          {"clipped block references", "no-clips", false, false},
                          {"clipped block references", "no-clip-frames", false, false}};
  std::vector<std::vector<std::string>> files(std::size(checks));
  std::ifstream table(KV_HOST_EXCEPTIONS);
  for (std::string line; std::getline(table, line);) {
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos ||
        line.compare(tab + 1, 19, "ezdxf draws nothing") == 0) {
      continue;
    }
    bool matched = false;
    for (size_t k = 0; k < std::size(checks); ++k) {
      if (line.find(checks[k].phrase, tab) == std::string::npos) {
        continue;
      }
      for (const char* folder : {"dxf", "dwg"}) {
        const std::filesystem::path file = std::filesystem::path(root) / folder / line.substr(0, tab);
        if (std::filesystem::exists(file)) {
          files[k].push_back(file.string());
          matched = true;
        }
      }
    }
    EXPECT_TRUE(matched) << "no check for the reason of " << line;
  }
  for (size_t k = 0; k < std::size(checks); ++k) {
    const Check& c = checks[k];
    SCOPED_TRACE(c.changes);
    ASSERT_FALSE(files[k].empty());
    std::string command = std::string("/usr/bin/python3 '") + KV_HOST_COMPARE + "' --changed " + c.changes + " '" +
                          KV_HOST_PROGRAM + "' '" + KV_HOST_PICTURES_DIR + "/reasons'";
    for (const std::string& file : files[k]) {
      command += " '" + file + "'";
    }
    std::string output;
    ASSERT_EQ(kvtest::RunCommand(command + " 2>/dev/null", output), 0) << output;
    std::istringstream lines(output);
    size_t checked = 0;
    for (std::string name; std::getline(lines, name, '\t');) {
      double ours = -1, theirs = -1;
      long moved = -1;
      lines >> ours >> theirs >> moved;
      lines.ignore(1);
      SCOPED_TRACE(name);
      EXPECT_GE(ours, 0.9);
      if (c.bothAtFloor) {
        EXPECT_GE(theirs, 0.9);
      }
      if (c.ezdxfLosesInk) {
        EXPECT_GT(moved, 0);
      } else {
        EXPECT_EQ(moved, 0);
      }
      ++checked;
    }
    EXPECT_EQ(checked, files[k].size()) << output;
  }
}
