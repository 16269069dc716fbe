// CommentCommands: the definitions of what CommentCommands.h declares (described there).
#include "plugins/expresstools/CommentCommands.h"

#include "plugins/expresstools/CInsertCommentJig.h"
#include "plugins/expresstools/CommentFunctions.h"
#include "plugins/expresstools/ExpressToolsDialogs.h"
#include "plugins/expresstools/ExpressToolsResources.h"
#include "plugins/expresstools/KvCommentEntity.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/editor/KvxDbgUtils.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace ExpressTools {
namespace {

constexpr double kTiny = 0.001;
constexpr double kFallbackHeight = 15.0;
constexpr std::int32_t kCircleFrame = 2;
constexpr std::uint16_t kCircleCommentColour = 1;

//! The dialog's text; false (the command ends) when it is cancelled or, with its message, empty.
bool AskText(CString& text) {
  if (!AskCommentText(text)) {
    return false;
  }
  if (text.IsEmpty()) {
    Tarvo::KvMessageBox(u"注释的文字内容为空", 0, nullptr);
    return false;
  }
  return true;
}

KcDbObjectId WorkingStyle() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return GetCommentTextStyle(services != nullptr ? services->workingDatabase() : nullptr, 1.0);
}

//! Both picks, then the comment goes to the current space; it is deleted when a pick is cancelled.
//! The drag gives the comment the drawing's current properties: the comment's own text style (and,
//! when it has one, its own colour index) are put back before it is added.
void Place(std::unique_ptr<KvCommentEntity> comment, std::uint16_t colourIndex = 0) {
  const KcDbObjectId style = comment->textStyleId();
  CInsertCommentJig jig(comment.get());
  if (!jig.doIt()) {
    return;
  }
  comment->setTextStyleId(style);
  if (colourIndex != 0) {
    comment->setColorIndex(colourIndex, true);
  }
  if (KvxDbgUtils::addToCurrentSpaceAndClose(comment.get()) == 0) {
    comment.release();
  }
}

}  // namespace

void DrawCommentCommand() {
  const ResourceScope resources;
  CString text;
  if (!AskText(text)) {
    return;
  }
  auto comment = std::make_unique<KvCommentEntity>();
  comment->setTextStyleId(WorkingStyle());
  comment->setText(text);
  const double typical = GetDefaultCommentHeight();
  comment->setTextHeight(typical < kTiny ? kFallbackHeight : typical);
  comment->setFrameKind(kCircleFrame);
  Place(std::move(comment));
}

void DrawCircleCommentCommand() {
  const ResourceScope resources;
  CString text;
  if (!AskText(text)) {
    return;
  }
  auto comment = std::make_unique<KvCommentEntity>();
  comment->setTextStyleId(WorkingStyle());
  comment->setText(text);
  comment->setTextHeight(kFallbackHeight);
  comment->setColorIndex(kCircleCommentColour, true);
  comment->setIsCircle(true);
  Place(std::move(comment), kCircleCommentColour);
}

}  // namespace ExpressTools
