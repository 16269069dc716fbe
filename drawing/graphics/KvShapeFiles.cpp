// IKvShapeFiles: the process's shape-file source, kept by the library's data object.
#include "drawing/graphics/KvShapeFiles.h"

#include "drawing/runtime/ArxData.h"

IKvShapeFiles::~IKvShapeFiles() = default;

void Kv::SetShapeFiles(IKvShapeFiles* files) { ArxData::current()->setShapeFiles(files); }

IKvShapeFiles* Kv::ShapeFiles() { return ArxData::current()->shapeFiles(); }
