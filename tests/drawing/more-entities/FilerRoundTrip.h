// Files an object out through the copy, undo and data-archive filers and back into a fresh object.
#pragma once

#include "drawing/database/CKvDataMemBlockArchive.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvDataArchiveFiler.h"
#include "drawing/runtime/KcRxClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kvtest {

//! Runs `check(copy)` for a copy of `source` made by each filer kind; the copy is a new object of the
//! same class that read what `source` wrote.
template <class T>
void forEachFilerCopy(const T& source, const std::function<void(const T&)>& check) {
  {
    SCOPED_TRACE("copy filer");
    KcDbDwgCopyFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Kcad::eOk);
    filer.seek(0, 0);
    T copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Kcad::eOk);
    check(copy);
  }
  {
    SCOPED_TRACE("undo filer");
    KcDbUndoFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Kcad::eOk);
    filer.seek(0, 0);
    T copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Kcad::eOk);
    check(copy);
  }
  {
    SCOPED_TRACE("archive filer");
    CKvDataMemBlockArchive out(64);
    KvDataArchiveFiler writer(&out);
    ASSERT_EQ(source.dwgOutFields(&writer), Kcad::eOk);
    CKvDataMemBlockArchive in(out.buffer(), static_cast<std::size_t>(out.length()));
    KvDataArchiveFiler reader(&in);
    T copy;
    ASSERT_EQ(copy.dwgInFields(&reader), Kcad::eOk);
    EXPECT_TRUE(reader.isEnd()) << "the reader took fewer items than the writer gave";
    check(copy);
  }
}

}  // namespace kvtest
