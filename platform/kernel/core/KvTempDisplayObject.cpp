// Class records and default answers of the temporary display objects.
#include "kernel/core/KvTempDisplayObject.h"

#include "kernel/core/KvDisplay.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"

KvDynCreate KvTempDisplayObject::classKvTempDisplayObject = {"KvTempDisplayObject",
                                                             sizeof(KvTempDisplayObject),
                                                             nullptr,
                                                             &KvObj::classKvObj,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr};
KvDynCreate KvTempDisplayObjectNoBuffer::classKvTempDisplayObjectNoBuffer = {"KvTempDisplayObjectNoBuffer",
                                                                             sizeof(KvTempDisplayObjectNoBuffer),
                                                                             nullptr,
                                                                             &KvObj::classKvObj,
                                                                             nullptr,
                                                                             nullptr,
                                                                             nullptr,
                                                                             nullptr};
static KV_CLASSINIT gInitTemp(&KvTempDisplayObject::classKvTempDisplayObject);
static KV_CLASSINIT gInitTempNoBuffer(&KvTempDisplayObjectNoBuffer::classKvTempDisplayObjectNoBuffer);
static KV_CHILDCLASSINIT gChildTemp(&KvTempDisplayObject::classKvTempDisplayObject, &KvObj::classKvObj);
static KV_CHILDCLASSINIT gChildTempNoBuffer(&KvTempDisplayObjectNoBuffer::classKvTempDisplayObjectNoBuffer,
                                            &KvObj::classKvObj);

KvTempDisplayObject::~KvTempDisplayObject() = default;
KvDynCreate* KvTempDisplayObject::GetRuntimeClass() const { return &classKvTempDisplayObject; }
bool KvTempDisplayObject::IsEqual(const KvTempDisplayObject* other) const { return other == this; }
int KvTempDisplayObject::Draw(CDC*) { return 0; }

KvTempDisplayObjectNoBuffer::~KvTempDisplayObjectNoBuffer() = default;
KvDynCreate* KvTempDisplayObjectNoBuffer::GetRuntimeClass() const { return &classKvTempDisplayObjectNoBuffer; }
int KvTempDisplayObjectNoBuffer::Draw(CDC*) { return 0; }
bool KvTempDisplayObjectNoBuffer::IsEqual(const KvTempDisplayObjectNoBuffer* other) const { return other == this; }

namespace kvkernel {

void TempObjectsChanged(KvDisplay* display) {
  if (display != nullptr) {
    KvDisplay::InvalidateTempObjectBufer(display);
  }
}

}  // namespace kvkernel
