// IKvShapeFiles: the process's shape-file source, kept by the library's data object. Without one set,
// the kernel's shape-font manager answers.
#include "drawing/database/KvShapeFiles.h"

#include "drawing/runtime/ArxData.h"

#include "kernel/fonts/KvShxFilesManage.h"

namespace {

//! Answers through the kernel's shape-font manager; a file that cannot be found is 0, never the
//! default font.
class KernelShapeFiles final : public IKvShapeFiles {
 public:
  std::int32_t GetIdForShxFileName(const XCHAR* name) override {
    const long id = Kv::ShxFilesManager()->GetIdForShxFileName(name);
    return id == KvShxFilesManage::kInvalidShxId ? 0 : static_cast<std::int32_t>(id);
  }
  std::int32_t LoadShxFile(const XCHAR* name) override {
    const long id = Kv::ShxFilesManager()->LoadShxFile(name, false, false);
    return id == KvShxFilesManage::kInvalidShxId ? 0 : static_cast<std::int32_t>(id);
  }
  std::int32_t GetQwmFormSymbolName(std::int32_t fileId, const XCHAR* shapeName) override {
    return Kv::ShxFilesManager()->GetQwmFormSymbolName(fileId, shapeName);
  }
};

}  // namespace

IKvShapeFiles::~IKvShapeFiles() = default;

void Kv::SetShapeFiles(IKvShapeFiles* files) { ArxData::current()->setShapeFiles(files); }

IKvShapeFiles* Kv::ShapeFiles() {
  if (IKvShapeFiles* files = ArxData::current()->shapeFiles()) {
    return files;
  }
  static KernelShapeFiles kernel;
  return &kernel;
}
