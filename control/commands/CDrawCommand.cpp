// The registration of the drawing and edit commands.
#include "control/commands/CDrawCommand.h"

#include "control/api/TarvoApiHooks.h"
#include "control/commands/KvClipboard.h"
#include "control/commands/KvDimensionCommands.h"
#include "control/commands/KvDrawingCommands.h"
#include "control/commands/KvEditCommands.h"
#include "control/dialogs/KvDialogs.h"

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include "afx/core/afxcrt.h"

#include <array>

namespace {

constexpr std::int32_t kNoUndoMarker = 0x01000000;
constexpr std::int32_t kNotRepeated = 0x04000000;
constexpr std::int32_t kKeepSelection = 0x08000000;

namespace dim = KvDimensionCommands;
namespace draw = KvDrawingCommands;
namespace edit = KvEditCommands;

// One row per command, in registration order.
// clang-format off
constexpr std::array kCommands{
    CDrawCommand::Entry{u"_Line", 1, draw::CmdLine},
    CDrawCommand::Entry{u"_DrawRect", 1, draw::CmdDrawRect},
    CDrawCommand::Entry{u"_DrawArc", 1, draw::CmdDrawArc},
    CDrawCommand::Entry{u"_DrawCircle", 1, draw::CmdDrawCircle},
    CDrawCommand::Entry{u"_DrawSpline", 1, draw::CmdDrawSpline},
    CDrawCommand::Entry{u"_DrawEllipse", 1, draw::CmdDrawEllipse},
    CDrawCommand::Entry{u"_DrawEllipseArc", 1, draw::CmdDrawEllipseArc},
    CDrawCommand::Entry{u"_DrawPoint", 1, draw::CmdDrawPoint},
    CDrawCommand::Entry{u"_InsertBlock", 1, edit::InsertBlock},
    CDrawCommand::Entry{u"_DrawText", 1, draw::CmdDrawText},
    CDrawCommand::Entry{u"_InsertImage", 1, edit::InsertImage},
    CDrawCommand::Entry{u"_Erase", 1, edit::Erase},
    CDrawCommand::Entry{u"_Move", 1, edit::Move},
    CDrawCommand::Entry{u"_Rotation", 1, edit::Rotate},
    CDrawCommand::Entry{u"_Copy", 1, edit::Copy},
    CDrawCommand::Entry{u"_Scale", 1, edit::Scale},
    CDrawCommand::Entry{u"_Offset", 1, edit::Offset},
    CDrawCommand::Entry{u"_Mirror", 1, edit::Mirror},
    CDrawCommand::Entry{u"_SampleCurve", 1, edit::SampleCurve},
    CDrawCommand::Entry{u"_DrawAlignedDimension", 1, dim::CmdDrawAlignedDimension},
    CDrawCommand::Entry{u"_DrawRotatedDimension", 1, dim::CmdDrawRotatedDimension},
    CDrawCommand::Entry{u"_DrawRadialDimension", 1, dim::CmdDrawRadialDimension},
    CDrawCommand::Entry{u"_DrawDiametricDimension", 1, dim::CmdDrawDiametricDimension},
    CDrawCommand::Entry{u"_Draw2LineAngularDimension", 1, dim::CmdDraw2LineAngularDimension},
    CDrawCommand::Entry{u"_ObliqueDimension", 1, dim::CmdObliqueDimension},
    CDrawCommand::Entry{u"Kv_TestException", 1, edit::TestException},
    CDrawCommand::Entry{u"Kv_LoadTzEntity", kNoUndoMarker | kNotRepeated | kKeepSelection, edit::LoadTzEntity},
    CDrawCommand::Entry{u"KVOCXSYS_ThreadTask", kNoUndoMarker | kNotRepeated, edit::ThreadTask},
};
// clang-format on

//! The paste of the clipboard drags with the move jig.
bool DragPasted(KvDocArx* /*document*/, const KcArray<KcDbObjectId>& ids, const KcGePoint3d& base,
                const CString& prompt, KcGeVector3d& translation) {
  return edit::DragPasted(ids, base, prompt, translation);
}

// The registrar listens from the library's load to its unload.
struct DrawCommandRegistration {
  DrawCommandRegistration() {
    Kv::SystemEventManager()->RegisterReactor(&CDrawCommand::Instance());
    CDrawCommand::InstallHooks();
  }
  ~DrawCommandRegistration() { Kv::SystemEventManager()->RemoveReactor(&CDrawCommand::Instance()); }
  DrawCommandRegistration(const DrawCommandRegistration&) = delete;
  DrawCommandRegistration& operator=(const DrawCommandRegistration&) = delete;
};
const DrawCommandRegistration g_registration;

}  // namespace

CDrawCommand::CDrawCommand() = default;

CDrawCommand::~CDrawCommand() = default;

CDrawCommand& CDrawCommand::Instance() {
  static CDrawCommand registrar;
  return registrar;
}

std::span<const CDrawCommand::Entry> CDrawCommand::Commands() { return kCommands; }

//! The text command's dialog is the control's own.
bool AskTextParameters(draw::TextParameters& parameters) {
  return KvShowDrawTextDialog(parameters.text, parameters.angle);
}

//! The insert-image command's dialog is the control's own: the picture it ends on, its size and the
//! placing values typed there, or left to the screen.
bool AskImageParameters(edit::ImageChoice& choice) {
  KvInsertImageForm form;
  form.path = choice.path;
  if (!KvShowInsertImageDialog(form, choice.width, choice.height)) {
    return false;
  }
  const auto number = [](const CString& text) { return afx::wtof(text.GetString()); };
  choice.path = form.path;
  choice.width = number(form.width);
  choice.height = number(form.height);
  choice.point = KcGePoint3d(number(form.x), number(form.y), number(form.z));
  choice.scale = number(form.scale);
  choice.angleDegrees = number(form.angle);
  choice.pointOnScreen = form.pointOnScreen;
  choice.scaleOnScreen = form.scaleOnScreen;
  choice.angleOnScreen = form.angleOnScreen;
  return true;
}

void CDrawCommand::InstallHooks() {
  draw::SetTextDialog(&AskTextParameters);
  edit::SetImageDialog(&AskImageParameters);
  dim::SetObliqueDialog(&KvShowObliqueDimDialog);
  KvClipboard::SetDragger(&DragPasted);
  TarvoApiHooks::Installed().dragSelection = &edit::DragGenSelectionSet;
}

void CDrawCommand::SystemInited() {
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  if (stack == nullptr) {
    return;
  }
  for (const Entry& entry : kCommands) {
    stack->addCommand(u"SysCmd", entry.name, entry.name, entry.flags, entry.handler, nullptr, nullptr);
  }
}
