// KcDbJigLargeNumbersEntity: the defaults of the sectioned drawing.
#include "drawing/editor/KcDbJigLargeNumbersEntity.h"

KCRX_DEFINE_MEMBERS(KcDbJigLargeNumbersEntity, KcDbEntity, KcRxFamily::create<KcDbJigLargeNumbersEntity>)

KcDbJigLargeNumbersEntity::KcDbJigLargeNumbersEntity() = default;

KcDbJigLargeNumbersEntity::~KcDbJigLargeNumbersEntity() = default;

void KcDbJigLargeNumbersEntity::ResetPos() {}

int KcDbJigLargeNumbersEntity::DoSetpWorldDraw(EntityWorldDrawOption*) { return 0; }

int KcDbJigLargeNumbersEntity::isDoSetpWorldDraw() { return 1; }
