// EntityDrawing: the definitions of what EntityDrawing.h declares (described there).
#include "plugins/showcase/EntityDrawing.h"

#include "drawing/entities/KcDbEntity.h"

namespace Showcase {

bool DrawExploded(const KcDbEntity& entity, KcGiWorldDraw* worldDraw) {
  KcArray<void*> pieces;
  entity.explode(pieces);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<KcDbEntity*>(pieces[i]);
    if (piece != nullptr) {
      piece->worldDraw(worldDraw);
      delete piece;
    }
  }
  return true;
}

}  // namespace Showcase
