// The install table. The system's own libraries stand where the table names modules of the same
// family; the runtime rows carry our class layer and MinGW's runtime. Rows marked false carry no bytes:
// modules outside this system, and the data files whose contents are not made yet (see README.md).
#include "installer/TarvoXInstallTable.h"

namespace TarvoXInstall {

namespace {

// clang-format off
constexpr InstallRow kRows[] = {
  {220, "hztxt.shx", "", false},
  {227, "txt.shx", ""},
  {215, "KvAfx52.dll", ""},
  {218, "libstdc++-6.dll", ""},
  {219, "libgcc_s_seh-1.dll", ""},
  {263, "libwinpthread-1.dll", ""},
  {208, "KvArx52.dll", ""},
  {209, "KvBase52.dll", ""},
  {210, "Tarvo52.dll", ""},
  {226, "Tarvo-ToolBar.kvt", "", false},
  {223, "Tarvo-ToolBar-Draw.kvt", "", false},
  {224, "Tarvo-ToolBar-DrawParam.kvt", "", false},
  {225, "Tarvo-ToolBar-Edit.kvt", "", false},
  {211, "TarvoX.ocx", ""},
  {212, "KvDwg52.dll", ""},
  {264, "KvKitCore52.dll", ""},
  {265, "KvKitDb52.dll", ""},
  {213, "KvGe52.dll", ""},
  {214, "KvKernel52.dll", ""},
  {228, "Showcase52.kvx", ""},
  {229, "KvExpressTools52.kvx", ""},
  {236, "KvFile52.dll", ""},
  {266, "KvDxf52.dll", ""},
  {267, "KvDwgNew52(202105).dll", ""},
  {230, "KvEdit52.kvx", ""},
  {231, "Collate52.kvx", "", false},
  {232, "KvKvxDbg52.kvx", ""},
  {260, "KvCADTools52.kvx", "", false},
  {261, "Glossa52.kvx", "", false},
  {262, "KvPublic52.kvx", "", false},
  {233, "Inspector52.kvx", ""},
  {235, "Tarvo-ToolBar-ET.kvt", "", false},
  {234, "kvmenu.mnu", "", false},
  {238, "Tarvo-Browner_ToolBar.kvt", "", false},
  {239, "ltypeshp.shx", "", false},
  {240, "kv.pat", "", false},
  {241, "kv.lin", "", false},
  {242, "kvbrowner.mnu", "", false},
  {243, "kviso.pat", "", false},
  {244, "kvpopmenu.mnu", "", false},
  {245, "kvpopmenuent.mnu", "", false},
  {246, "QuickCommand.ini", "", false},
  {247, "Watermark.png", "", false},
  {248, "kvuser.pat", "", false},
  {252, "isocp.shx", "", false},
  {253, "vedevor.shx", "", false},
  {268, "pen.png", "", false},
  {269, "Tarvo52.lng", "", false},
  {250, "gbcbig.shx", "Shx\\hztxt", false},
  {251, "gbcbig.shx", "Shx\\vedevor", false},
  {254, "complex.shx", "Shx", false},
  {255, "gbcbig.shx", "Shx", false},
  {256, "gbenor.shx", "Shx", false},
  {257, "ErrorFlag.dwg", "Blk", false},
  {258, "ErrorFlagAdd.dwg", "Blk", false},
  {259, "ErrorFlagErase.dwg", "Blk", false},
  {270, "Stamp.dwg", "Blk", false},
};
// clang-format on

constexpr const char* kCopiedFonts[] = {"hztxt.shx", "txt.shx", "ltypeshp.shx", "isocp.shx", "vedevor.shx"};

}  // namespace

const InstallRow* installRows(std::size_t& count) {
  count = sizeof kRows / sizeof kRows[0];
  return kRows;
}

const char* const* copiedFonts(std::size_t& count) {
  count = sizeof kCopiedFonts / sizeof kCopiedFonts[0];
  return kCopiedFonts;
}

}  // namespace TarvoXInstall
