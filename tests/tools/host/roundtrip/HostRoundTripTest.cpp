// Every shared sample drawing through the product's own path and back (tools/host/check_roundtrip.py):
// tarvo-host reads it through the file entry point and the bridge and saves it as AC1015, AC1018 and AC1032 DWG and as
// DXF; the kit rereads both strictly, ezdxf the DXF and LibreDWG the DWG, and per file the entity counts by type, the
// model space, the layers, the blocks and the entities' handles agree with the source, or the difference is named in
// the convert's audit with its count or in the exception table with its reason. Native builds, where the script and the
// independent readers run.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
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

namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return text;
}

//! The arc dimensions of a DWG file as LibreDWG reads it (tools/kit/validate_dwg.mjs --oracle), one line each:
//! "handle partial leader start end" and the six defining points, numbers to nine digits.
std::string ArcDimensionsAsLibreDwgReads(const std::string& file) {
  const char* cache = std::getenv("KV_CACHE_DIR");
  const char* home = std::getenv("HOME");
  const std::string dwgref =
      cache ? std::string(cache) + "/dwgref" : std::string(home ? home : "") + "/.cache/tarvo/dwgref";
  const std::string script =
      "import json,sys\n"
      "d=json.load(sys.stdin)\n"
      "f=lambda v:'%.9g'%v\n"
      "for e in d['entities']:\n"
      " if e['type']=='ARC_DIMENSION':\n"
      "  a=e['arc']\n"
      "  print(e['handle'],a['partial'],a['leader'],f(a['start']),f(a['end']),"
      "' '.join(','.join(f(v) for v in p) for p in e['points']))\n";
  std::string output;
  const int status = kvtest::RunCommand("node '" + std::string(KIT_DWG_VALIDATOR) + "' --oracle '" + file + "' '" +
                                            dwgref + "' | " + kPython + " -c \"" + script + "\"",
                                        output);
  EXPECT_EQ(status, 0) << output;
  return Trimmed(output);
}

//! The same of a DXF file as ezdxf reads it.
std::string ArcDimensionsAsEzdxfReads(const std::string& file) {
  const std::string script =
      "import ezdxf,sys\n"
      "d=ezdxf.readfile(sys.argv[1])\n"
      "f=lambda v:'%.9g'%v\n"
      "for e in d.entitydb.values():\n"
      " if e.dxftype()=='ARC_DIMENSION' and not e.is_virtual:\n"
      "  x=e.dxf\n"
      "  p=[x.defpoint,x.defpoint2,x.defpoint3,x.defpoint4,x.leader_point1,x.leader_point2]\n"
      "  print(x.handle,x.is_partial,x.has_leader,f(x.start_angle),f(x.end_angle),"
      "' '.join(','.join(f(v) for v in q) for q in p))\n";
  std::string output;
  const int status = kvtest::RunCommand(kPython + " -c \"" + script + "\" '" + file + "'", output);
  EXPECT_EQ(status, 0) << output;
  return Trimmed(output);
}

}  // namespace

// An arc dimension read from DWG and saved as DWG (AC1015, AC1018) or DXF keeps its class, its defining points
// and the arc's parameters and flags: the independent readers see in the saved file what LibreDWG sees in the
// source. The saves once left the class out of DWG files and set the parameters to zero.
TEST(HostRoundTripTest, ArcDimensionsKeepTheirArcThroughTheProductsSaves) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  const std::filesystem::path folder = std::filesystem::path(KV_HOST_ROUNDTRIP_DIR) / "arcdimension";
  std::filesystem::create_directories(folder);
  for (const char* sample : {"example_r14.dwg", "example_2000.dwg", "example_2018.dwg"}) {
    SCOPED_TRACE(sample);
    const std::string source = (std::filesystem::path(root) / "dwg" / sample).string();
    const std::string expected = ArcDimensionsAsLibreDwgReads(source);
    ASSERT_NE(expected.find(' '), std::string::npos) << "the sample holds no arc dimension";
    for (const char* version : {"AC1015", "AC1018"}) {
      const std::string written = (folder / (std::string(version) + "-" + sample)).string();
      std::string output;
      ASSERT_EQ(kvtest::RunCommand("'" + std::string(KV_HOST_PROGRAM) + "' convert '" + source + "' '" + written +
                                       "' --version " + version,
                                   output),
                0)
          << output;
      EXPECT_EQ(output.find("ArcDimension"), std::string::npos) << output;
      EXPECT_EQ(ArcDimensionsAsLibreDwgReads(written), expected) << version;
    }
    const std::string dxf = (folder / (std::string(sample) + ".dxf")).string();
    Convert(source, dxf);
    EXPECT_EQ(ArcDimensionsAsEzdxfReads(dxf), expected);
  }
}

namespace {

//! The layers ("layer NAME HANDLE ACI true-colour-or-none") and text styles ("style NAME HANDLE SHAPEFILE FONT",
//! the handle of named styles and the font of shape files only) of a DXF file as ezdxf reads it, one line each,
//! sorted.
std::string TablesAsEzdxfReads(const std::string& file) {
  const std::string script =
      "import ezdxf,sys\n"
      "d=ezdxf.readfile(sys.argv[1])\n"
      "rows=['layer %s %s %d %s'%(l.dxf.name,l.dxf.handle,l.dxf.color,l.dxf.get('true_color')) for l in d.layers]\n"
      "rows+=['style %s %s %d %s'%(s.dxf.name,s.dxf.handle if s.dxf.name else '',s.dxf.flags&1,"
      "s.dxf.font.lower() if s.dxf.flags&1 else '') for s in d.styles]\n"
      "print(chr(10).join(sorted(rows)))\n";
  std::string output;
  const int status = kvtest::RunCommand(kPython + " -c \"" + script + "\" '" + file + "'", output);
  EXPECT_EQ(status, 0) << output;
  return Trimmed(output);
}

//! The same of a DWG file as LibreDWG reads it (its layers' colour index; no true colour is read).
std::string TablesAsLibreDwgReads(const std::string& file) {
  const char* cache = std::getenv("KV_CACHE_DIR");
  const char* home = std::getenv("HOME");
  const std::string dwgref =
      cache ? std::string(cache) + "/dwgref" : std::string(home ? home : "") + "/.cache/tarvo/dwgref";
  const std::string script =
      "import json,sys\n"
      "t=json.load(sys.stdin)['tables']\n"
      "rows=['layer %s %s %d None'%(l['name'],l['handle'],l['colorIndex']) for l in t['LAYER']]\n"
      "rows+=['style %s %s %d %s'%(s['name'],s['handle'] if s['name'] else '',s['flag']&1,"
      "s['font'].lower() if s['flag']&1 else '') for s in t['STYLE']]\n"
      "print(chr(10).join(sorted(rows)))\n";
  std::string output;
  const int status = kvtest::RunCommand("node '" + std::string(KIT_DWG_VALIDATOR) + "' --oracle '" + file + "' '" +
                                            dwgref + "' | " + kPython + " -c \"" + script + "\"",
                                        output);
  EXPECT_EQ(status, 0) << output;
  return Trimmed(output);
}

//! The lines of `expected` that `got` lacks (as many times as they are missing).
std::string Missing(const std::string& expected, const std::string& got) {
  std::multiset<std::string> have;
  std::istringstream in(got);
  for (std::string line; std::getline(in, line);) {
    have.insert(line);
  }
  std::string missing;
  std::istringstream want(expected);
  for (std::string line; std::getline(want, line);) {
    const auto found = have.find(line);
    if (found == have.end()) {
      missing += line + "\n";
    } else {
      have.erase(found);
    }
  }
  return missing;
}

}  // namespace

// A read and a save keep every layer with its handle and colour as the file had it (an index colour stays an
// index colour, with no true colour beside it) and every text style with its name, shape-file flag and (when
// named) handle, the shape files with their font and those without a name among them: in the saved DXF as
// ezdxf reads it and in the saved DWG as LibreDWG reads it, against ezdxf's reading of the source or its DXF
// twin. The host once saved index colours as true colours, named the unnamed shape files and gave layer "0"
// and "Standard" the handles of its own default drawing.
TEST(HostRoundTripTest, LayersAndTextStylesSurviveTheProductsSaves) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  const std::filesystem::path folder = std::filesystem::path(KV_HOST_ROUNDTRIP_DIR) / "tables";
  std::filesystem::create_directories(folder);
  const struct {
    const char* source;
    const char* twin;
  } kSamples[] = {
      {"dwg/2000_entities-2d.dwg", "dwg/2000_entities-2d.dxf"},
      {"dwg/example_2000.dwg", "dwg/example_2000.dxf"},
      {"dxf/text.dxf", "dxf/text.dxf"},
  };
  for (const auto& sample : kSamples) {
    SCOPED_TRACE(sample.source);
    const std::string source = (std::filesystem::path(root) / sample.source).string();
    const std::string expected = TablesAsEzdxfReads((std::filesystem::path(root) / sample.twin).string());
    ASSERT_NE(expected.find("layer 0 10 7 None"), std::string::npos) << expected;
    const std::string stem = (folder / std::filesystem::path(source).stem()).string();
    Convert(source, stem + ".dxf");
    EXPECT_EQ(Missing(expected, TablesAsEzdxfReads(stem + ".dxf")), "") << "DXF";
    Convert(source, stem + ".dwg");
    EXPECT_EQ(Missing(expected, TablesAsLibreDwgReads(stem + ".dwg")), "") << "DWG";
  }
}
