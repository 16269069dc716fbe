// The DXF description of the drawing's summary information, which files keep as the xrecord "DWGPROPS"
// of the named-objects dictionary: its record, its groups after the object's head in the writer's order
// and the conversions to and from the kit's summary. The custom properties are repeated groups of the
// class: the first ten as "key=value" in 300 to 309, the others after their count (90) as two 1 groups
// each. The reader takes the xrecord's data (result buffers) through `readEntry` and the text rows; the
// dates (40 to 42) are the header's, so they are written only. DWG files before AC1018, which have no
// summary section, keep the same xrecord: `chainOf` gives the DWG writer its data and `takeFrom` gives
// both readers the summary it holds.
#pragma once

#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdResBuf.h"
#include "kit/dxf/DxfClass_p.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kitdxf {

struct DxfSummaryInfoObject {
  static constexpr int kInlineProperties = 10;  //!< custom properties written as "key=value" in 300 to 309
  struct Data {
    int mergeStyle = 1;  //!< written 1
    OdString cookie = u"DWGPROPS COOKIE";
    OdString title, subject, author, comments, keywords, lastSavedBy, revision;
    std::vector<std::pair<OdString, OdString>> custom;       //!< key and value, in their order
    double editingTime = 0.0, created = 0.0, updated = 0.0;  //!< julian fractions of the header's dates
    OdString hyperlinkBase;
    int more = 0;  //!< 90: the custom properties after the first ten
    // (read) where the reader stands in the 1 groups: before the count the first is the hyperlink base,
    // after it they alternate key and value.
    bool hyperlinkTaken = false, afterCount = false, keyPending = false;
    OdString pendingKey;
  };

  static void writeInline(DxfGroupWriter& out, const Data& d) {
    for (int i = 0; i < kInlineProperties; ++i) {
      const auto at = static_cast<std::size_t>(i);
      out.text(300 + i, at < d.custom.size() ? d.custom[at].first + u"=" + d.custom[at].second : OdString(u"="));
    }
  }
  static void writeMore(DxfGroupWriter& out, const Data& d) {
    for (std::size_t i = kInlineProperties; i < d.custom.size(); ++i) {
      out.text(1, d.custom[i].first);
      out.text(1, d.custom[i].second);
    }
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbXrecord"),
      dxfInt(280, &Data::mergeStyle, DxfOut::Constant),
      dxfText(1, &Data::cookie, DxfOut::Constant),
      dxfText(2, &Data::title),
      dxfText(3, &Data::subject),
      dxfText(4, &Data::author),
      dxfText(6, &Data::comments),
      dxfText(7, &Data::keywords),
      dxfText(8, &Data::lastSavedBy),
      dxfText(9, &Data::revision),
      dxfHook<Data>(&writeInline),
      dxfReal(40, &Data::editingTime, DxfOut::WrittenOnly),
      dxfReal(41, &Data::created, DxfOut::WrittenOnly),
      dxfReal(42, &Data::updated, DxfOut::WrittenOnly),
      dxfText(1, &Data::hyperlinkBase, DxfOut::WrittenOnly),  // read by `readEntry`: 1 is the cookie's code too
      dxfInt(90, &Data::more),
      dxfHook<Data>(&writeMore),
  };

  //! Whether the data's first value (code and text) is the cookie that marks the summary's xrecord.
  static bool isCookie(int code, const OdString& text) {
    static const Data kDefault{};
    return code == 1 && text == kDefault.cookie;
  }

  //! One value of the data after the cookie into `d` (`v.text()` its text): the 1 groups, the count (90),
  //! the inline properties (one without "=" or with nothing before it is passed over) and the text rows.
  //! False for the values the summary does not keep.
  template <class Value>
  static bool readEntry(Data& d, int code, const Value& v) {
    if (code == 90) {
      d.afterCount = true;
    } else if (code == 1) {
      readOne(d, v.text());
    } else if (code >= 300 && code < 300 + kInlineProperties) {
      const OdString text = v.text();
      const int eq = text.find(u'=');
      if (eq > 0) d.custom.emplace_back(OdString(text.c_str(), eq), OdString(text.c_str() + eq + 1));
    } else if (const DxfGroup<Data>* row = dxfRowOf<Data>(kGroups, code);
               row && row->value == DxfValue::Text && row->out == DxfOut::Always) {
      d.*row->text = v.text();
    } else {
      return false;
    }
    return true;
  }
  //! A 1 after the cookie: the hyperlink base (the first before the count; later ones are passed over),
  //! after the count a key (an empty one read as " ") or its value.
  static void readOne(Data& d, const OdString& text) {
    if (!d.afterCount) {
      if (!d.hyperlinkTaken) d.hyperlinkBase = text;
      d.hyperlinkTaken = true;
    } else if (!d.keyPending) {
      d.pendingKey = text.isEmpty() ? OdString(u" ") : text;
      d.keyPending = true;
    } else {
      d.custom.emplace_back(d.pendingKey, text);
      d.keyPending = false;
    }
  }

  //! The custom properties replace the summary's, in the record's order (a repeated key throws
  //! OdError(eDuplicateRecordName)).
  static void apply(OdDbDatabaseSummaryInfo& s, const Data& d) {
    s.setTitle(d.title);
    s.setSubject(d.subject);
    s.setAuthor(d.author);
    s.setComments(d.comments);
    s.setKeywords(d.keywords);
    s.setLastSavedBy(d.lastSavedBy);
    s.setRevisionNumber(d.revision);
    s.setHyperlinkBase(d.hyperlinkBase);
    s.clearCustomSummaryInfo();
    for (const auto& [key, value] : d.custom) s.addCustomSummaryInfo(key, value);
  }
  static Data capture(const OdDbDatabaseSummaryInfo& s, const OdDbDatabase& db) {
    Data d = readStart(s);
    for (int i = 0; i < s.numCustomInfo(); ++i) {
      OdString key, value;
      s.getCustomSummaryInfo(i, key, value);
      d.custom.emplace_back(key, value);
    }
    d.editingTime = db.getTDINDWG().julianFraction();
    d.created = db.getTDCREATE().julianFraction();
    d.updated = db.getTDUPDATE().julianFraction();
    d.more = std::max(0, s.numCustomInfo() - kInlineProperties);
    return d;
  }
  //! Whether the summary holds anything a file keeps (an empty one is not written).
  static bool holdsAny(const OdDbDatabaseSummaryInfo& s) {
    return !s.getTitle().isEmpty() || !s.getSubject().isEmpty() || !s.getAuthor().isEmpty() ||
           !s.getKeywords().isEmpty() || !s.getComments().isEmpty() || !s.getLastSavedBy().isEmpty() ||
           !s.getRevisionNumber().isEmpty() || !s.getHyperlinkBase().isEmpty() || s.numCustomInfo() > 0;
  }

  //! The xrecord's data in the order of the rows (the merge style is the xrecord's own): what a DWG file
  //! stores as the xrecord's items.
  static OdResBufPtr chainOf(const Data& d) {
    OdResBufPtr head = OdResBuf::newRb(1, d.cookie);
    OdResBuf* tail = head.get();
    const auto add = [&tail](const OdResBufPtr& rb) { tail = tail->setNext(rb.get()); };
    const std::pair<int, const OdString*> texts[] = {{2, &d.title},    {3, &d.subject},  {4, &d.author},
                                                     {6, &d.comments}, {7, &d.keywords}, {8, &d.lastSavedBy},
                                                     {9, &d.revision}};
    for (const auto& [code, text] : texts) add(OdResBuf::newRb(code, *text));
    for (int i = 0; i < kInlineProperties; ++i) {
      const auto at = static_cast<std::size_t>(i);
      add(OdResBuf::newRb(300 + i,
                          at < d.custom.size() ? d.custom[at].first + u"=" + d.custom[at].second : OdString(u"=")));
    }
    add(OdResBuf::newRb(40, d.editingTime));
    add(OdResBuf::newRb(41, d.created));
    add(OdResBuf::newRb(42, d.updated));
    add(OdResBuf::newRb(1, d.hyperlinkBase));
    add(OdResBuf::newRb(90, static_cast<OdInt32>(d.more)));
    for (std::size_t i = kInlineProperties; i < d.custom.size(); ++i) {
      add(OdResBuf::newRb(1, d.custom[i].first));
      add(OdResBuf::newRb(1, d.custom[i].second));
    }
    return head;
  }

  //! The xrecord "DWGPROPS" of the database's named-objects dictionary, when its data opens with the
  //! cookie, becomes the database's summary information; the entry and the xrecord go (the writers make
  //! them anew from the summary). A repeated key throws OdError(eDuplicateRecordName).
  static void takeFrom(OdDbDatabase& db) {
    OdDbDictionaryPtr nod = OdDbDictionary::cast(db.getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
    if (!nod) return;
    OdDbXrecordPtr x = OdDbXrecord::cast(nod->getAt(u"DWGPROPS", OdDb::kForWrite));
    if (!x) return;
    OdResBufPtr chain = x->rbChain(&db);
    if (!chain || !isCookie(chain->restype(), chain->getString())) return;
    OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(&db);
    Data data = readStart(*info);
    struct Value {
      const OdResBuf& rb;
      OdString text() const { return rb.getString(); }
    };
    for (OdResBuf* rb = chain->next().get(); rb; rb = rb->next().get()) readEntry(data, rb->restype(), Value{*rb});
    apply(*info, data);
    oddbPutSummaryInfo(info.get());
    nod->remove(u"DWGPROPS");
    x->erase();
  }

  //! A summary read keeps the values the data leaves out; its custom properties are the data's alone.
  static Data readStart(const OdDbDatabaseSummaryInfo& s) {
    Data d;
    d.title = s.getTitle();
    d.subject = s.getSubject();
    d.author = s.getAuthor();
    d.comments = s.getComments();
    d.keywords = s.getKeywords();
    d.lastSavedBy = s.getLastSavedBy();
    d.revision = s.getRevisionNumber();
    d.hyperlinkBase = s.getHyperlinkBase();
    return d;
  }
};

}  // namespace kitdxf
