// The line command's prompt loop. Points stay in user coordinates as the prompts give them and are
// converted to world coordinates only for the lines.
#include "plugins/edit/KvLineCommand.h"

#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbLine.h"

#include <cstddef>
#include <deque>

namespace KvLineCommand {

namespace {

using KvEditTexts::Text;

//! One run: the points given, the lines drawn and not taken back.
class LineRun {
 public:
  bool Start();
  //! One round of the loop; false when the command ends.
  bool Next();

 private:
  CString PromptText() const;
  PCXSTR KeyWords() const;
  void AddLine(const KcGePoint3d& from, const KcGePoint3d& to);
  //! Erases the last line; false when there is none.
  bool TakeBack();

  std::deque<KcGePoint3d> m_points;
  std::deque<KcDbObjectId> m_lines;
  bool m_bTookBack = false;
};

bool LineRun::Start() {
  KvxDbgUiPrPoint first(Text("ID_ARX_point1", u"指定第一点").GetString(), nullptr);
  first.setAllowNone(true);
  if (first.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  m_points.push_back(first.value());
  return true;
}

CString LineRun::PromptText() const {
  switch (m_lines.size()) {
    case 0:
      return Text("ID_ARX_NEXTPOINT", u"指定下一点");
    case 1:
      return Text("ID_ARX_LINE2", u"指定下一点 或[退出(E)/放弃(U)]");
    default:
      return Text("ID_ARX_LINE1", u"指定下一点 或[退出(E)/闭合(C)/放弃(U)]");
  }
}

PCXSTR LineRun::KeyWords() const {
  switch (m_lines.size()) {
    case 0:
      // Once every line was taken back, one more take-back still ends the command.
      return m_bTookBack ? u"U" : nullptr;
    case 1:
      return u"E U";
    default:
      return u"E C U";
  }
}

void LineRun::AddLine(const KcGePoint3d& from, const KcGePoint3d& to) {
  auto* line = new KcDbLine(KvxDbgUtils::ucsToWcs(from), KvxDbgUtils::ucsToWcs(to));
  if (KvxDbgUtils::addToCurrentSpace(line) != 0) {
    delete line;
    return;
  }
  m_lines.push_back(line->objectId());
  line->close();
}

bool LineRun::TakeBack() {
  if (m_lines.empty()) {
    return false;
  }
  const KcDbObjectId last = m_lines.back();
  m_lines.pop_back();
  m_points.pop_back();
  m_bTookBack = true;
  KcDbObjectPointer<KcDbLine> line(last, KcDb::kForWrite);
  if (line.openStatus() == Kcad::eOk) {
    line->erase();
  }
  return true;
}

bool LineRun::Next() {
  const CString message = PromptText();
  KvxDbgUiPrPoint next(message.GetString(), KeyWords(), m_points.back());
  next.setAllowNone(true);
  const KvxDbgUiPrBase::Status status = next.go();
  if (status == KvxDbgUiPrBase::kNormal) {
    const std::size_t before = m_lines.size();
    AddLine(m_points.back(), next.value());
    if (m_lines.size() > before) {
      m_points.push_back(next.value());
    }
    return true;
  }
  if (status != KvxDbgUiPrBase::kKeyword) {
    return false;
  }
  if (next.isKeyWordPicked(u"C")) {
    AddLine(m_points.back(), m_points.front());
    return false;
  }
  if (next.isKeyWordPicked(u"U")) {
    return TakeBack();
  }
  return false;
}

}  // namespace

void Run() {
  LineRun run;
  if (!run.Start()) {
    return;
  }
  while (run.Next()) {
  }
}

}  // namespace KvLineCommand
