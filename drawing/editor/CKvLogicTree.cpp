// Selection filters: compilation of the filter list and evaluation per entity. Texts of names are
// compared upper-cased; a piece with "*" is a regular expression (each "*" any text) that matches
// anywhere in the value.
#include "drawing/editor/CKvLogicTree.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/KvWcRegex_p.h"

#include "base/KvMath.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

enum NodeKind { kOrGroup = 1, kAndGroup = 2, kItem = 3, kGroupEnd = 4 };

constexpr std::int16_t kGroupCode = -4;
constexpr std::int16_t kXDataCode = -3;
constexpr std::int16_t kBlockNameCode = 2;
constexpr std::int16_t kLinetypeCode = 6;
constexpr std::int16_t kLayerCode = 8;
constexpr std::int16_t kColorCode = 62;
constexpr std::int16_t kEntityTypeCode = 5020;
constexpr std::int16_t kAppNameCode = 1001;

std::u16string Upper(std::u16string text) {
  CString folded(text.c_str());
  folded.MakeUpper();
  return std::u16string(static_cast<PCXSTR>(folded));
}

bool IsUpperCased(std::int16_t code) {
  return code == kBlockNameCode || code == kLinetypeCode || code == kLayerCode || code == kAppNameCode ||
         code == kEntityTypeCode || code == kGroupCode;
}

bool HasText(const resbuf& item) {
  return item.restype == kEntityTypeCode || item.restype == kGroupCode || Kv::DXFToType(item.restype) == KvRb::kString;
}

// An owned string of the entity's accessors (layer(), linetype()), freed at the end of the scope.
class OwnedText {
 public:
  explicit OwnedText(XCHAR* text) : m_text(text) {}
  ~OwnedText() { Kv::kcutDelString(m_text); }
  OwnedText(const OwnedText&) = delete;
  OwnedText& operator=(const OwnedText&) = delete;
  std::u16string Value() const { return m_text ? std::u16string(m_text) : std::u16string(); }

 private:
  XCHAR* m_text;
};

// The extended data of every application of an entity, released at the end of the scope.
class XDataChain {
 public:
  explicit XDataChain(const KcDbEntity* entity) : m_chain(entity->xData(nullptr)) {}
  ~XDataChain() { Kv::kcutRelRb(m_chain); }
  XDataChain(const XDataChain&) = delete;
  XDataChain& operator=(const XDataChain&) = delete;

  //! The items of application `upperName` (after its 1001 item), up to the next application.
  std::vector<const resbuf*> ItemsOf(const std::u16string& upperName) const {
    std::vector<const resbuf*> items;
    bool inside = false;
    for (const resbuf* item = m_chain; item; item = item->rbnext) {
      if (item->restype == kAppNameCode) {
        inside = item->resval.rstring && Upper(item->resval.rstring) == upperName;
      } else if (inside) {
        items.push_back(item);
      }
    }
    return items;
  }
  std::vector<std::u16string> UpperNames() const {
    std::vector<std::u16string> names;
    for (const resbuf* item = m_chain; item; item = item->rbnext) {
      if (item->restype == kAppNameCode && item->resval.rstring) {
        names.push_back(Upper(item->resval.rstring));
      }
    }
    return names;
  }

 private:
  resbuf* m_chain;
};

}  // namespace

struct CKvLogicTree::Node {
  const resbuf* item = nullptr;
  int kind = kItem;
  std::vector<std::unique_ptr<Node>> children;
  std::u16string text;
  //! The pieces of the text by their text; expressions for the pieces with "*", null for plain ones.
  std::map<std::u16string, std::unique_ptr<Kv::KvWcRegex>> patterns;

  void SetText(const resbuf& source) {
    if (!HasText(source) || !source.resval.rstring) {
      return;
    }
    text = source.resval.rstring;
    if (IsUpperCased(source.restype)) {
      text = Upper(text);
    }
    SplitPatterns();
  }

  void SplitPatterns() {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t comma = std::min(text.find(u',', start), text.size());
      const std::u16string piece = text.substr(start, comma - start);
      if (!piece.empty() && !patterns.contains(piece)) {
        patterns.emplace(piece, MakeExpression(piece));
      }
      start = comma + 1;
    }
  }

  static std::unique_ptr<Kv::KvWcRegex> MakeExpression(const std::u16string& piece) {
    if (piece.find(u'*') == std::u16string::npos) {
      return nullptr;
    }
    std::u16string expression;
    for (char16_t ch : piece) {
      expression += ch == u'*' ? std::u16string(u"(.*)") : std::u16string(1, ch);
    }
    return std::make_unique<Kv::KvWcRegex>(expression, false);
  }

  bool Matches(const std::u16string& value) const {
    for (const auto& [piece, expression] : patterns) {
      if (expression ? expression->MatchAnywhere(value) : piece == value) {
        return true;
      }
    }
    return false;
  }
};

namespace {

using Node = CKvLogicTree::Node;

// Reads a filter list into the children of `root`; false when the groups do not nest.
class FilterCompiler {
 public:
  explicit FilterCompiler(Node* root) : m_open{root} {}

  bool Run(const resbuf* filter) {
    for (const resbuf* item = filter; item; item = item->rbnext) {
      if (!Add(*item)) {
        return false;
      }
    }
    return m_open.size() == 1;
  }

 private:
  bool Add(const resbuf& item) {
    auto node = std::make_unique<Node>();
    node->item = &item;
    node->SetText(item);
    if (item.restype != kGroupCode) {
      m_open.back()->children.push_back(std::move(node));
      return true;
    }
    const std::u16string& text = node->text;
    if (text == u"<OR" || text == u"<AND") {
      node->kind = text == u"<OR" ? kOrGroup : kAndGroup;
      Node* group = node.get();
      m_open.back()->children.push_back(std::move(node));
      m_open.push_back(group);
      return true;
    }
    const int closes = text == u"OR>" ? kOrGroup : text == u"AND>" ? kAndGroup : 0;
    if (closes == 0 || m_open.size() < 2 || m_open.back()->kind != closes) {
      return false;
    }
    node->kind = kGroupEnd;
    m_open.back()->children.push_back(std::move(node));
    m_open.pop_back();
    return true;
  }

  std::vector<Node*> m_open;
};

// Tests one entity against the tree.
class FilterEvaluator {
 public:
  explicit FilterEvaluator(const KcDbEntity* entity) : m_entity(entity), m_xdata(entity) {}

  bool Group(const Node& group) const {
    const bool isOr = group.kind == kOrGroup;
    if (isOr && group.children.size() <= 1) {
      return true;  // an OR group without items (its end item aside) passes
    }
    std::u16string application;
    for (std::size_t i = 0; i < group.children.size(); ++i) {
      const Node& child = *group.children[i];
      if (child.kind == kGroupEnd) {
        return !isOr;
      }
      const Node* next = i + 1 < group.children.size() ? group.children[i + 1].get() : nullptr;
      const bool passes = child.kind == kItem ? Item(child, next, isOr, &application) : Group(child);
      if (passes == isOr) {
        return passes;
      }
    }
    return !isOr;
  }

 private:
  bool Item(const Node& node, const Node* next, bool inOr, std::u16string* application) const {
    const std::int16_t code = node.item->restype;
    switch (code) {
      case kLayerCode:
        return node.Matches(Upper(OwnedText(m_entity->layer()).Value()));
      case kLinetypeCode:
        return node.Matches(Upper(OwnedText(m_entity->linetype()).Value()));
      case kEntityTypeCode:
        return node.Matches(Upper(m_entity->isA() ? std::u16string(m_entity->isA()->DXF0()) : std::u16string()));
      case kBlockNameCode:
        return BlockName(node);
      case kColorCode:
        return m_entity->colorIndex() == static_cast<std::uint16_t>(node.item->resval.rint);
      case kXDataCode:
        return Applications(next, application);
      case kAppNameCode:
        return !inOr;
      case 1000:
      case 1040:
      case 1041:
      case 1042:
      case 1070:
      case 1071:
        return XDataValue(node, *application);
      default:
        return true;
    }
  }

  bool BlockName(const Node& node) const {
    const KcDbBlockReference* reference = KcDbBlockReference::cast(m_entity);
    if (!reference) {
      return false;
    }
    KcDbObjectPointer<KcDbBlockTableRecord> block(reference->blockTableRecord(), KcDb::kForRead);
    CString name;
    if (block.openStatus() != Kcad::eOk || block->getNameEx(name) != Kcad::eOk) {
      return false;
    }
    return node.Matches(Upper(std::u16string(static_cast<PCXSTR>(name))));
  }

  bool Applications(const Node* next, std::u16string* application) const {
    if (!next) {
      return true;
    }
    *application = next->patterns.empty() ? std::u16string() : next->patterns.begin()->first;
    for (const std::u16string& name : m_xdata.UpperNames()) {
      if (next->Matches(name)) {
        return true;
      }
    }
    return false;
  }

  bool XDataValue(const Node& node, const std::u16string& application) const {
    if (application.empty()) {
      return false;
    }
    const resbuf& wanted = *node.item;
    for (const resbuf* value : m_xdata.ItemsOf(application)) {
      if (value->restype == wanted.restype && SameValue(node, *value)) {
        return true;
      }
    }
    return false;
  }

  static bool SameValue(const Node& node, const resbuf& value) {
    const resbuf& wanted = *node.item;
    switch (wanted.restype) {
      case 1000:
        return value.resval.rstring && node.Matches(value.resval.rstring);
      case 1070:
        return value.resval.rint == wanted.resval.rint;
      case 1071:
        return value.resval.rlong == wanted.resval.rlong;
      default:
        return std::fabs(value.resval.rreal - wanted.resval.rreal) <= KvBase::kDblEpsilon;
    }
  }

  const KcDbEntity* m_entity;
  XDataChain m_xdata;
};

}  // namespace

CKvLogicTree::CKvLogicTree() : m_root(std::make_unique<Node>()) {}

CKvLogicTree::~CKvLogicTree() = default;

bool CKvLogicTree::Compile(const resbuf* filter) {
  m_root = std::make_unique<Node>();
  m_valid = FilterCompiler(m_root.get()).Run(filter);
  return m_valid;
}

bool CKvLogicTree::IsEmpty() const { return m_valid && m_root->children.empty(); }

bool CKvLogicTree::Test(const KcDbObjectId& id) const {
  if (IsEmpty()) {
    return true;
  }
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  return entity.openStatus() == Kcad::eOk && Test(entity.object());
}

bool CKvLogicTree::Test(const KcDbEntity* entity) const {
  if (IsEmpty()) {
    return true;
  }
  return m_valid && entity && FilterEvaluator(entity).Group(*m_root);
}
