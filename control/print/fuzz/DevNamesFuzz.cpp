// Fuzz entry for the printer's device-names block: whatever its bytes and offsets, the driver, device
// and port names are read inside the block, the block is left unlocked, and names read from a block
// come back the same from the block made of them.
#include "control/print/CKvPrintObject.h"
#include "control/window/KvPrintJob.h"
#include "control/window/KvPrinterBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HGLOBAL block = KvPrinterBlock::Alloc(size);
  if (block == nullptr) {
    return 0;
  }
  std::memcpy(KvPrinterBlock::Lock(block), data, size);
  KvPrinterBlock::Unlock(block);
  KvPrintJob job;
  job.m_hDevNames = block;
  const CString driver = GetPrintDriverName(job);
  const CString device = GetPrintDeviceName(job);
  const CString port = GetPrintPortName(job);
  Check(KvPrinterBlock::LockCount(block) == 0);
  const std::size_t chars = size / sizeof(char16_t);
  for (const CString* name : {&driver, &device, &port}) {
    Check(static_cast<std::size_t>(name->GetLength()) < chars || name->IsEmpty());
  }
  KvPrinterBlock::Free(block);

  HGLOBAL made = Kv::MakeDevNames(driver, device, port);
  Check(made != nullptr);
  job.m_hDevNames = made;
  Check(GetPrintDriverName(job) == driver && GetPrintDeviceName(job) == device && GetPrintPortName(job) == port);
  Kv::FreePrinterBlock(made);
  return 0;
}
