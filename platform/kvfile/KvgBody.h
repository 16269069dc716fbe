// KvgBody: the drawing (Kvg::Drawing) as the plain bytes of the container's body and back.
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgFormat.h"

namespace KvgBody {

KVFILE52_API KvgBuffer write(const Kvg::Drawing& drawing);
//! False when the bytes are not one whole body: a count past the bytes left, a record that is not a
//! whole chain, bytes after the end.
KVFILE52_API bool read(const KvgBuffer& bytes, Kvg::Drawing& drawing);

}  // namespace KvgBody
