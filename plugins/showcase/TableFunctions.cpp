// TableFunctions: the definitions of what TableFunctions.h declares (described there).
#include "plugins/showcase/TableFunctions.h"

#include "plugins/showcase/TableRecognition.h"

#include "control/api/Tarvo.h"
#include "control/graph/KvTableSearch.h"

#include "drawing/document/KvResbuf.h"

#include <memory>

namespace Showcase {
namespace {

constexpr int kRowEnd = -1;
constexpr int kLongCode = 5010;

void AppendRows(KvResbuf* result, const TableRows& rows) {
  for (const std::vector<CString>& row : rows) {
    for (const CString& cell : row) {
      result->AddString(cell);
    }
    result->AddLong(kRowEnd);
  }
}

bool WindowTables(const KcGePoint3d& first, const KcGePoint3d& second, TableRows& rows) {
  CSearchTable2 search;
  return search.Search(nullptr, rows, first, second);
}

}  // namespace

bool SearchTable(KvResbuf* arguments, KvResbuf* result) {
  const bool blink = arguments->GetCount() > 0 && arguments->AtString(0) == CString(u"Y");
  TableRows rows;
  TableIdRows ids;
  CSearchTable search;
  if (!search.Search(rows, ids)) {
    return false;
  }
  if (blink) {
    for (const std::vector<KcDbObjectId>& row : ids) {
      for (const KcDbObjectId& id : row) {
        Tarvo::TwinkeEnt(id, -1);
      }
    }
  }
  AppendRows(result, rows);
  return true;
}

bool GetTable(KvResbuf* arguments, KvResbuf* result) {
  KcGePoint3d first;
  KcGePoint3d second;
  if (arguments->GetCount() < 2 || !arguments->AtPoint(0, first) || !arguments->AtPoint(1, second)) {
    return false;
  }
  TableRows rows;
  if (!WindowTables(first, second, rows)) {
    return false;
  }
  AppendRows(result, rows);
  return true;
}

bool PzqdFunSearchTable(KvResbuf* arguments, KvResbuf* result) {
  const KcGePoint3d first = arguments->AtPoint(0);
  const KcGePoint3d second = arguments->AtPoint(1);
  TableRows rows;
  if (!WindowTables(first, second, rows)) {
    return false;
  }
  result->AddLong(static_cast<std::int32_t>(rows.size()));
  for (const std::vector<CString>& row : rows) {
    result->AddLong(static_cast<std::int32_t>(row.size()));
    for (const CString& cell : row) {
      result->AddString(cell);
    }
  }
  return true;
}

bool SearchTable2(KvResbuf* arguments, KvResbuf* result) {
  KcGePoint3d first;
  KcGePoint3d second;
  if (!arguments->AtPoint(0, first) || !arguments->AtPoint(1, second)) {
    return false;
  }
  std::vector<double> widths;
  for (double width = 0; arguments->AtDouble(static_cast<std::int32_t>(widths.size()) + 2, width);) {
    widths.push_back(width);
  }
  if (widths.empty()) {
    return false;
  }
  std::vector<std::vector<CString>*> rows;
  KvTableSearch::Do2(first, second, widths, rows);
  if (rows.empty()) {
    return false;
  }
  for (std::vector<CString>* row : rows) {
    const std::unique_ptr<std::vector<CString>> owned(row);
    for (const CString& cell : *owned) {
      result->AddString(cell);
    }
    result->AddLong(kRowEnd, kLongCode);
  }
  return true;
}

}  // namespace Showcase
