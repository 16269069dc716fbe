// KcGiSubEntityTraitsImp::setFromEntity: the traits an entity draws with, read from its own data. It
// lives with the entities, whose data it reads; the traits themselves are the graphics folder's.
#include "drawing/graphics/KcGiSubEntityTraitsImp.h"

#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbEntityImp.h"

#include <cstdint>

namespace {
constexpr std::int16_t kInt32Code = 1071;  // the extended-data group of a 32-bit integer
}  // namespace

void KcGiSubEntityTraitsImp::setFromEntity(KcDbEntity* entity, bool withDrawOrder) {
  // The entity is open (or not in a database) while it draws, so its data is read straight from its
  // implementation: a read check here would only fetch the id stub (an open state is always one of
  // closed, read or write) and cost a cache miss per entity on regeneration.
  const KcDbEntityImp* data = entity->GetEntityImp();
  setLayer(data->m_layerId);
  setLineType(data->m_linetypeId);
  setLineWeight(data->m_nLineWeight);
  setTrueColor(data->m_color);
  setLineTypeScale(data->m_dLinetypeScale);
  setVisibility(data->m_nVisibility);
  const resbuf* show = data->firstXDataItem(u"_KvShowLineWeight");
  setShowLineWeight(show && show->restype == kInt32Code && show->resval.rlong != 0);
  commitLinetype();
  if (withDrawOrder) {
    setDrawOrder(data->m_nDrawOrder);
  }
}
