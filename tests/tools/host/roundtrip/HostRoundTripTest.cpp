// Every shared sample drawing through the product's own path and back (tools/host/check_roundtrip.py):
// tarvo-host reads it through the file entry point and the bridge and saves it as AC1015 and AC1018 DWG and as DXF;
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

namespace {

const std::string kPython = "/usr/bin/python3";

//! The layouts and paper-space block records of `file` as ezdxf reads it: "Model,Sheet A,...|2".
std::string LayoutsAsEzdxfReads(const std::string& file) {
  const std::string script =
      "import ezdxf,sys\n"
      "d=ezdxf.readfile(sys.argv[1])\n"
      "names=sorted(l.name for l in d.layouts)\n"
      "paper=[r.dxf.name for r in d.block_records if r.dxf.name.lower().startswith('*paper_space')]\n"
      "print(','.join(names)+'|'+str(len(paper)))\n";
  std::string output;
  const int status = kvtest::RunCommand(kPython + " -c \"" + script + "\" '" + file + "'", output);
  EXPECT_EQ(status, 0) << output;
  while (!output.empty() && output.back() == '\n') {
    output.pop_back();
  }
  return output;
}

void Convert(const std::string& from, const std::string& to) {
  std::string output;
  const int status =
      kvtest::RunCommand("'" + std::string(KV_HOST_PROGRAM) + "' convert '" + from + "' '" + to + "'", output);
  ASSERT_EQ(status, 0) << output;
}

}  // namespace

// Saves through the bridge once kept the kit's new paper-space block beside the drawing's for every layout
// past the first (2 -> 3 -> 5 -> 9 layouts) and the kit's "Layout1" beside a first layout of another name.
TEST(HostRoundTripTest, RepeatedConvertsKeepTheDrawingsLayouts) {
  const std::filesystem::path folder = std::filesystem::path(KV_HOST_ROUNDTRIP_DIR) / "layouts";
  std::filesystem::create_directories(folder);
  const std::string named = (folder / "named.dxf").string();
  std::string made;
  ASSERT_EQ(kvtest::RunCommand(kPython +
                                   " -c \"import ezdxf,sys\n"
                                   "d=ezdxf.new('R2000')\n"
                                   "d.layouts.rename('Layout1','Sheet A')\n"
                                   "d.layouts.new('Sheet B')\n"
                                   "d.layouts.new('Sheet C').add_circle((0,0),1)\n"
                                   "d.layouts.get('Sheet A').add_line((0,0),(1,1))\n"
                                   "d.saveas(sys.argv[1])\" '" +
                                   named + "'",
                               made),
            0)
      << made;
  std::vector<std::string> sources = {named};
  const std::string root = KV_SHARED_TEST_DATA;
  if (!root.empty()) {
    sources.push_back((std::filesystem::path(root) / "dwg" / "example_2018.dxf").string());
  }
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    const std::string expected = LayoutsAsEzdxfReads(source);
    ASSERT_NE(expected.find('|'), std::string::npos);
    const std::string stem = (folder / std::filesystem::path(source).stem()).string();
    for (const char* extension : {".dwg", ".dxf"}) {
      std::string previous = source;
      for (int pass = 1; pass <= 3; ++pass) {
        const std::string written = stem + "-" + std::to_string(pass) + extension;
        Convert(previous, written);
        previous = written;
      }
      const std::string reread = stem + "-reread.dxf";
      Convert(previous, reread);
      EXPECT_EQ(LayoutsAsEzdxfReads(reread), expected) << extension;
    }
  }
}
