// Fuzz entry of the .kvg reader: the header, the inflation, the body and every record's chain,
// with no password and with one (the check value and the authentication of a sealed body).
#include "kvfile/KvgContainer.h"
#include "kvfile/KvgRecordCodec.h"

#include "drawing/runtime/KvResultList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::u16string kPassword = u"fuzz";
  for (const std::u16string* password : {static_cast<const std::u16string*>(nullptr), &kPassword}) {
    Kvg::Drawing drawing;
    KvgBuffer preview;
    if (KvgContainer::read(data, size, password, drawing, &preview) != 0) {
      continue;
    }
    for (const Kvg::ObjectEntry& entry : drawing.objects) {
      for (const KvgBuffer* bytes : {&entry.record, &entry.side}) {
        resbuf* chain = nullptr;
        if (KvgRecordCodec::decode(
                *bytes, [](const KcDbHandle&) { return KcDbObjectId(); }, chain)) {
          Kv::kcutRelRb(chain);
        }
      }
    }
  }
  return 0;
}
