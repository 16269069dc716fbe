// The sample plug-in's fixture with drawings written by the ezdxf scripts of data/: a script writes
// its case's drawing (and prints what a reader must find), the control reads it through its file
// entry, and the entities can be looked up by the layers the script put them on. Native only: the
// scripts run on the build machine.
#pragma once

#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "control/view/CKvTwinkleManager.h"

#include "drawing/entities/KcDbEntity.h"

#include "dwgbridge/IOdbdImp.h"
#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"
#include "tests/support/RunCommand.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

class ScriptedDrawingFixture : public ShowcaseFixture {
 protected:
  void SetUp() override {
    ShowcaseFixture::SetUp();
    static const bool bridge = Init();
    ASSERT_TRUE(bridge);
  }
  void TearDown() override {
    // This fixture's documents are not made by the document manager, whose reactor would release the
    // blink manager a blinking search leaves with the document.
    CKvTwinkleManager::Release(Doc());
    ShowcaseFixture::TearDown();
  }
  //! Runs data/<script> for the case, reads the drawing into the control; the script's output.
  std::string Open(const std::string& script, const std::string& name) {
    const std::string file = kvtest::FsPath(m_folder.file(u"scripted.dxf")).string();
    std::string out;
    const std::string path = std::string(KV_SHOWCASE_TEST_DATA) + "/" + script;
    EXPECT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + path + "' " + name + " '" + file + "'", out), 0) << out;
    const std::wstring wide(file.begin(), file.end());
    EXPECT_EQ(Tarvo::ReadDwg(m_control, wide.c_str(), true, kReadAll, nullptr, nullptr, 0, nullptr, false, 0), 1);
    Kv::SetActiveDoc(Doc());
    Kv::Regen(Doc()->KcApDoc());
    return out;
  }
  //! The model space's entities by layer name, oldest first.
  std::map<std::string, std::vector<KcDbObjectId>> ByLayer() const {
    std::map<std::string, std::vector<KcDbObjectId>> layers;
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      if (entity.openStatus() == Kcad::eOk) {
        layers[std::string(entity->layerEx().ToUtf8().GetString())].push_back(id);
      }
    }
    return layers;
  }

  //! The DWG's entities as LibreDWG reads them (data/read_dwg.mjs): "error=N", then "TYPE LAYER" a
  //! line, sorted, a line's end points after it.
  static std::string ReadDwg(const std::string& dwg) {
    const char* home = std::getenv("HOME");
    const std::string dwgref = std::getenv("KV_CACHE_DIR") ? std::string(std::getenv("KV_CACHE_DIR")) + "/dwgref"
                                                           : std::string(home ? home : "") + "/.cache/tarvo/dwgref";
    std::string out;
    const std::string reader = std::string(KV_SHOWCASE_TEST_DATA) + "/read_dwg.mjs";
    EXPECT_EQ(kvtest::RunCommand("node '" + reader + "' '" + dwg + "' '" + dwgref + "' 2>&1", out), 0) << out;
    return out;
  }

  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvShowcaseScripted")};

 private:
  static constexpr int kReadAll = 0x11FFFF;
};
