// The install table. The system's own libraries stand where the table names modules of the same
// family; the runtime rows carry our class layer and MinGW's runtime; the data files are our own
// (installer/data). Rows marked false carry no bytes: the modules outside this system (see README.md).
#include "installer/TarvoXInstallTable.h"

namespace TarvoXInstall {

namespace {

// clang-format off
constexpr InstallRow kRows[] = {
  {220, "hztxt.shx", ""},
  {227, "txt.shx", ""},
  {215, "KvAfx52.dll", ""},
  {218, "libstdc++-6.dll", ""},
  {219, "libgcc_s_seh-1.dll", ""},
  {263, "libwinpthread-1.dll", ""},
  {208, "KvArx52.dll", ""},
  {209, "KvBase52.dll", ""},
  {210, "Tarvo52.dll", ""},
  {226, "Tarvo-ToolBar.kvt", ""},
  {223, "Tarvo-ToolBar-Draw.kvt", ""},
  {224, "Tarvo-ToolBar-DrawParam.kvt", ""},
  {225, "Tarvo-ToolBar-Edit.kvt", ""},
  {211, "TarvoX.ocx", ""},
  {212, "KvDwg52.dll", ""},
  {264, "KvKitCore52.dll", ""},
  {265, "KvKitDb52.dll", ""},
  {213, "KvGe52.dll", ""},
  {214, "KvKernel52.dll", ""},
  {271, "KvMapBase52.dll", ""},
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
  {235, "Tarvo-ToolBar-ET.kvt", ""},
  {234, "kvmenu.mnu", ""},
  {238, "Tarvo-Browner_ToolBar.kvt", ""},
  {239, "ltypeshp.shx", ""},
  {240, "kv.pat", ""},
  {241, "kv.lin", ""},
  {242, "kvbrowner.mnu", ""},
  {243, "kviso.pat", ""},
  {244, "kvpopmenu.mnu", ""},
  {245, "kvpopmenuent.mnu", ""},
  {246, "QuickCommand.ini", ""},
  {247, "Watermark.png", ""},
  {248, "kvuser.pat", ""},
  {252, "isocp.shx", ""},
  {253, "vedevor.shx", ""},
  {268, "pen.png", ""},
  {269, "tarvolanguage.json", ""},
  {250, "gbcbig.shx", "Shx\\hztxt"},
  {251, "gbcbig.shx", "Shx\\vedevor"},
  {254, "complex.shx", "Shx"},
  {255, "gbcbig.shx", "Shx"},
  {256, "gbenor.shx", "Shx"},
  {257, "ErrorFlag.dwg", "Blk"},
  {258, "ErrorFlagAdd.dwg", "Blk"},
  {259, "ErrorFlagErase.dwg", "Blk"},
  {270, "Stamp.dwg", "Blk"},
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
