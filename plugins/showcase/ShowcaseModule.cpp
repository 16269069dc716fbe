// ShowcaseModule: the definitions of what ShowcaseModule.h declares (described there).
#include "plugins/showcase/ShowcaseModule.h"

#include "plugins/showcase/AxisFunctions.h"
#include "plugins/showcase/BarCodeFunctions.h"
#include "plugins/showcase/BlockInsertJigs.h"
#include "plugins/showcase/CMyDoubleLine.h"
#include "plugins/showcase/CMyLineTextShowcase.h"
#include "plugins/showcase/CTestRect.h"
#include "plugins/showcase/CleanUpFunctions.h"
#include "plugins/showcase/CurveToArcFunction.h"
#include "plugins/showcase/DrawerContainers.h"
#include "plugins/showcase/DrawingCut.h"
#include "plugins/showcase/EntityFunctions.h"
#include "plugins/showcase/FlagFunctions.h"
#include "plugins/showcase/FrameQueries.h"
#include "plugins/showcase/FrameSearch.h"
#include "plugins/showcase/LayoutFunctions.h"
#include "plugins/showcase/LineTextFunctions.h"
#include "plugins/showcase/MarkerFunctions.h"
#include "plugins/showcase/NumberFunctions.h"
#include "plugins/showcase/OverlayFunctions.h"
#include "plugins/showcase/PathFunctions.h"
#include "plugins/showcase/RegionFunctions.h"
#include "plugins/showcase/SameTypeBlockSearch.h"
#include "plugins/showcase/SameTypeLineSearch.h"
#include "plugins/showcase/ShortestPathFunctions.h"
#include "plugins/showcase/SignatureFunctions.h"
#include "plugins/showcase/SmallFunctions.h"
#include "plugins/showcase/SpreadsheetFunctions.h"
#include "plugins/showcase/TableFunctions.h"
#include "plugins/showcase/TextSearch.h"
#include "plugins/showcase/TracedOutline.h"

#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include <iterator>

namespace Showcase {
namespace {

constexpr const XCHAR* kNames[] = {
    u"PigGetPath",
    u"PigModiyfPathColor",
    u"PigWritePath",
    u"PigReadPath",
    u"MSXSetSwitchStatus",
    u"MSXWriteTextAtArrow",
    u"MSXSetRectStatus",
    u"MyTest",
    u"SearchTable",
    u"SearchTable2",
    u"CreateNumber",
    u"ModifyColor",
    u"GetNumber",
    u"DimNumber",
    u"GetCoordInfo",
    u"BModifyColor",
    u"BDimNumber",
    u"InsertFlag",
    u"GetFlagBh",
    u"GetNumber2",
    u"ModifyRectColor",
    u"AAAA",
    u"BBBB",
    u"Showcase_GetTable",
    u"Showcase_AddFlag",
    u"Showcase_ShowFlag",
    u"Showcase_DynInsertBlockRef",
    u"Showcase_SearchTheSameTypeBlocks",
    u"Showcase_SearchTheSameTypeLines",
    u"Showcase_DrawLineText",
    u"Showcase_GetLineTextLen",
    u"Showcase_ExtendLineToBlock",
    u"Showcase_ModifyLineTextColor",
    u"Showcase_ModifyLineWidth2",
    u"Showcase_ShortestPath",
    u"Showcase_DrawFixRect",
    u"Showcase_CutDwg",
    u"Showcase_GetImageMarkPosition",
    u"Showcase_SetLineTextSuffix",
    u"Showcase_SetAllLineTextScale",
    u"Showcase_ModifyLineTextHeight",
    u"Showcase_DisableExitProcess",
    u"Showcase_GetString",
    u"Showcase_QM",
    u"Showcase_EraseQM",
    u"Showcase_IsHaveQM",
    u"Showcase_Zorv",
    u"Showcase_GetInfo",
    u"Showcase_GetCoord",
    u"Showcase_GetExcel",
    u"PzqdFun_SearchPictureFrame",
    u"PzqdFun_CutDWG",
    u"PzqdFun_InsertBarCode",
    u"PzqdFun_IsHaveBarCode",
    u"PzqdFun_GetBarCode",
    u"PzqdFun_SearchText",
    u"PzqdFun_SearchExcel",
    u"PzqdFun_SearchAllExcel",
    u"PzqdFun_SearchTable",
    u"Showcase_MakeDoubleLine",
    u"Showcase_Text2Curve",
    u"Showcase_MakeEntitysToBlock",
    u"Showcase_SelectEntityForVierport",
    u"Showcase_ExportLayoutToDWG",
    u"Showcase_FindTextAndHighlight",
    u"Showcase_GetUseDimensionStylesAtMost",
    u"Showcase_GetUseTextStylesAtMost",
    u"Showcase_InsertTk",
    u"Showcase_DynInsert",
    u"Showcase_Axis_1A",
    u"Showcase_Axis_Pos",
    u"Showcase_FindRegion",
    u"Showcase_ImpQmCommand",
    u"Showcase_TestSearchPath",
    u"Showcase_TestRect",
    u"Showcase_DrawRect",
    u"Showcase_Test",
    u"Showcase_FindAixs",
    u"Showcase_RotatePaper",
    u"Showcase_DeleteUselessLayer",
    u"Showcase_SearchPictureFrame",
    u"Showcase_deleteUselessBlockRecord",
    u"Showcase_GetAllFrame",
    u"Showcase_FrameCut",
    u"Showcase_isUselessLayer",
    u"Showcase_CurveToArc",
    u"Showcase_FindText",
    u"Showcase_FillFromPoint",
    u"Showcase_SearchRegion",
};

const Row kRows[] = {
    {kNames[0], PigGetPath, nullptr},
    {kNames[1], PigModiyfPathColor, nullptr},
    {kNames[2], PigWritePath, nullptr},
    {kNames[3], PigReadPath, nullptr},
    {kNames[4], MSXSetSwitchStatus, nullptr},
    {kNames[5], MSXWriteTextAtArrow, nullptr},
    {kNames[6], MSXSetRectStatus, nullptr},
    {kNames[7], MyTest, nullptr},
    {kNames[8], SearchTable, nullptr},
    {kNames[9], SearchTable2, nullptr},
    {kNames[10], CreateNumber, nullptr},
    {kNames[11], ModifyColor, nullptr},
    {kNames[12], GetNumber, nullptr},
    {kNames[13], DimNumber, nullptr},
    {kNames[14], GetCoordInfo, nullptr},
    {kNames[15], BModifyColor, nullptr},
    {kNames[16], BDimNumber, nullptr},
    {kNames[17], InsertFlag, nullptr},
    {kNames[18], GetFlagBh, nullptr},
    {kNames[19], GetNumber2, nullptr},
    {kNames[20], ModifyRectColor, nullptr},
    {kNames[21], AAAA, nullptr},
    {kNames[22], BBBB, nullptr},
    {kNames[23], GetTable, nullptr},
    {kNames[24], AddFlag, nullptr},
    {kNames[25], ShowFlag, nullptr},
    {kNames[26], DynInsertBlockRef, nullptr},
    {kNames[27], SearchTheSameTypeBlocks, nullptr},
    {kNames[28], SearchTheSameTypeLines, nullptr},
    {kNames[29], DrawLineText, nullptr},
    {kNames[30], GetLineTextLen, nullptr},
    {kNames[31], ExtendLineToBlock, nullptr},
    {kNames[32], ModifyLineTextColor, nullptr},
    {kNames[33], ModifyLineWidth2, nullptr},
    {kNames[34], ShortestPath, nullptr},
    {kNames[35], DrawFixRect, nullptr},
    {kNames[36], CutDwg, nullptr},
    {kNames[37], GetImageMarkPosition, nullptr},
    {kNames[38], SetLineTextSuffix, nullptr},
    {kNames[39], SetAllLineTextScale, nullptr},
    {kNames[40], ModifyLineTextHeight, nullptr},
    {kNames[41], DisableExitProcess, nullptr},
    {kNames[42], GetString, nullptr},
    {kNames[43], PlaceSignature, nullptr},
    {kNames[44], EraseSignature, nullptr},
    {kNames[45], IsHaveSignature, nullptr},
    {kNames[46], Zorv, nullptr},
    {kNames[47], GetInfo, nullptr},
    {kNames[48], GetCoord, nullptr},
    {kNames[49], GetExcel, nullptr},
    {kNames[50], PzqdFunSearchPictureFrame, nullptr},
    {kNames[51], PzqdFunCutDWG, nullptr},
    {kNames[52], InsertBarCode, nullptr},
    {kNames[53], IsHaveBarCode, nullptr},
    {kNames[54], GetBarCode, nullptr},
    {kNames[55], PzqdFunSearchText, nullptr},
    {kNames[56], SearchExcel, nullptr},
    {kNames[57], SearchAllExcel, nullptr},
    {kNames[58], PzqdFunSearchTable, nullptr},
    {kNames[59], MakeDoubleLine, nullptr},
    {kNames[60], Text2Curve, nullptr},
    {kNames[61], MakeEntitysToBlock, nullptr},
    {kNames[62], SelectEntityForVierport, nullptr},
    {kNames[63], ExportLayoutToDWG, nullptr},
    {kNames[64], FindTextAndHighlight, nullptr},
    {kNames[65], GetUseDimensionStylesAtMost, nullptr},
    {kNames[66], GetUseTextStylesAtMost, nullptr},
    {kNames[67], InsertTk, nullptr},
    {kNames[68], DynInsert, nullptr},
    {kNames[69], Axis_1A, nullptr},
    {kNames[70], Axis_Pos, nullptr},
    {kNames[71], FindRegion, nullptr},
    {kNames[72], nullptr, PlaceSignatureCommand},
    {kNames[73], nullptr, TestSearchPathCommand},
    {kNames[74], nullptr, TestRectCommand},
    {kNames[75], DrawRect, nullptr},
    {kNames[76], Test, nullptr},
    {kNames[77], FindAixs, nullptr},
    {kNames[78], RotatePaper, nullptr},
    {kNames[79], DeleteUselessLayer, nullptr},
    {kNames[80], SearchPictureFrame, nullptr},
    {kNames[81], deleteUselessBlockRecord, nullptr},
    {kNames[82], GetAllFrame, nullptr},
    {kNames[83], FrameCut, nullptr},
    {kNames[84], isUselessLayer, nullptr},
    {kNames[85], CurveToArc, nullptr},
    {kNames[86], FindText, nullptr},
    {kNames[87], FillFromPoint, nullptr},
    {kNames[88], SearchRegion, nullptr},
};
static_assert(std::size(kRows) == std::size(kNames));

bool g_registeredClasses = false;

void RegisterClasses() {
  if (CMyLineTextShowcase::gpDesc == nullptr) {
    CMyLineTextShowcase::registerClass();
  }
  if (CMyDoubleLine::gpDesc == nullptr) {
    CMyDoubleLine::registerClass();
  }
  if (CTestRect::gpDesc == nullptr) {
    CTestRect::registerClass();
  }
  g_registeredClasses = g_registeredClasses || CMyLineTextShowcase::gpDesc != nullptr ||
                        CMyDoubleLine::gpDesc != nullptr || CTestRect::gpDesc != nullptr;
}

void Load() {
  // The module is not unlocked: it registers entity classes, whose objects outlive any unload.
  OpenDrawers();
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  for (const Row& row : kRows) {
    if (row.function != nullptr) {
      Kv::AddCustomFunction(kFunctionGroup, row.name, row.function, 0);
    } else if (stack != nullptr) {
      stack->addCommand(kCommandGroup, row.name, row.name, kCommandFlags, row.command);
    }
  }
  RegisterClasses();
}

void Unload() {
  Kv::RemoveCustomFunction(kFunctionGroup, nullptr);
  CloseDrawers();
  if (KcEdCommandStack* stack = Kv::kcedRegCmds()) {
    stack->removeGroup(kCommandGroup);
  }
}

}  // namespace

const Row* Rows(int& count) {
  count = static_cast<int>(std::size(kRows));
  return kRows;
}

bool RegisteredEntityClasses() { return g_registeredClasses; }

std::int32_t Entry(std::int32_t message, void* /*appPacket*/) {
  if (message == kLoadModule) {
    Load();
  } else if (message == kUnloadModule) {
    Unload();
  }
  return 0;
}

}  // namespace Showcase
