// KcDbFullSubentPath: construction, copying and the null constant.
#include "drawing/runtime/KcDbFullSubentPath.h"

const KcDbFullSubentPath KcDbFullSubentPath::kNullSubent(0, -1);

KcDbFullSubentPath::KcDbFullSubentPath() : m_ids(0, 8) {}

KcDbFullSubentPath::KcDbFullSubentPath(std::uint32_t type, std::int32_t index) : m_ids(0, 8), m_subentId(type, index) {}

// KcArray copies as the path must: a copy keeps the source's physical length; an assignment reuses
// its own block when it is large enough.
KcDbFullSubentPath::KcDbFullSubentPath(const KcDbFullSubentPath& other) = default;
KcDbFullSubentPath& KcDbFullSubentPath::operator=(const KcDbFullSubentPath& other) = default;
KcDbFullSubentPath::~KcDbFullSubentPath() = default;

void KcDbFullSubentPath::objectIds(KcArray<KcDbObjectId>& ids) const { ids = m_ids; }
