// The argument form of the array command and the array type that outlives the dialog.
#include "plugins/edit/KvArrayCommand.h"

#include "plugins/edit/KvArrayPlacement.h"

#include "control/api/Tarvo.h"

#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/Resbuf.h"

#include <optional>

namespace {

// Reads the command's argument list into values and places an array from them, or falls back to
// the dialog when the list does not read. The array type is not among the arguments: it comes from
// the last dialog's remembered type, or from the profile when none is remembered.
constexpr std::int16_t kShortCode = 1070;
constexpr std::int16_t kRealCode = 1040;
constexpr std::int16_t kIdCode = -8000;

// Empty is distinct from 0, which is a real type (rectangular).
std::optional<int> g_shownType;

const resbuf* Take(const resbuf* node, std::int16_t type) {
  return node != nullptr && node->restype == type ? node : nullptr;
}

}  // namespace

bool readArrayArguments(const resbuf* arguments, KvArrayArguments& out) {
  const resbuf* rows = Take(arguments, kShortCode);
  // Each step follows rbnext only when the node before it matched, so one null carries through to
  // count and a single test there covers all six nodes.
  const resbuf* columns = rows ? Take(rows->rbnext, kShortCode) : nullptr;
  const resbuf* rowOffset = columns ? Take(columns->rbnext, kRealCode) : nullptr;
  const resbuf* columnOffset = rowOffset ? Take(rowOffset->rbnext, kRealCode) : nullptr;
  const resbuf* angle = columnOffset ? Take(columnOffset->rbnext, kRealCode) : nullptr;
  const resbuf* count = angle ? Take(angle->rbnext, kShortCode) : nullptr;
  if (count == nullptr || count->resval.rint <= 0) {
    return false;
  }
  // Cleared here so that ids from an earlier use of the structure are not kept.
  out = KvArrayArguments();
  out.rows = rows->resval.rint;
  out.columns = columns->resval.rint;
  out.rowOffset = rowOffset->resval.rreal;
  out.columnOffset = columnOffset->resval.rreal;
  out.angle = angle->resval.rreal;
  const resbuf* node = count->rbnext;
  // Stops at the count or at the first node that is not an id: a count of 3 followed by two ids
  // yields two.
  for (int i = 0; i < count->resval.rint && Take(node, kIdCode) != nullptr; ++i, node = node->rbnext) {
    KcDbObjectId id;
    id.setFromOldId(node->resval.rint64);
    out.ids.append(id);
  }
  return out.ids.length() > 0;
}

int currentArrayType() {
  if (g_shownType) {
    return *g_shownType;
  }
  return Tarvo::GetProfileIntW(u"Type", 0, u"KvArray");
}

void rememberArrayType(int type) { g_shownType = type; }

void forgetArrayType() { g_shownType.reset(); }

bool runArrayArguments(const resbuf* arguments) {
  KvArrayArguments values;
  if (!readArrayArguments(arguments, values)) {
    return false;
  }
  const int type = currentArrayType();
  if (type == 0) {
    makeRectArray(values.ids, values.rows, values.columns, values.rowOffset, values.columnOffset, values.angle);
  } else if (type == 1) {
    // Rows, columns, offsets and angle play no part here; one copy is placed, unrotated.
    makePolarArray(values.ids, 2, 180, false, KcGePoint3d::kOrigin);
  }
  return true;
}

void runArrayCommand(void (*dialog)()) {
  if (!runArrayArguments(Kv::kcedGetArgs()) && dialog != nullptr) {
    dialog();
  }
}
