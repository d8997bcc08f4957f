/*
 * Implements owned components and string lists. A component joins its owner's list when
 * constructed and leaves it when destroyed, and an owner deletes its list from the back. TStrings
 * builds every shared operation (adding, searching, text conversion, file load and save) on its
 * six virtual primitives, so a subclass such as TStringList, or a control's own list, supplies
 * only those.
 */
#include "platform/vcl/classes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/vcl/sysutils.h"

namespace vcl {

TComponent::TComponent(TComponent *owner, std::string name)
    : owner_(owner), name_(std::move(name)) {
  if (owner_)
    owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // Owned components are deleted first, while this object is still whole.
  DestroyComponents();
  if (owner_)
    owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent *last = components_.back();
    // Clearing the child's owner before deleting it keeps the child's destructor from calling
    // RemoveComponent on the list this loop is already popping.
    last->owner_ = nullptr;
    components_.pop_back();
    delete last;
  }
}

void TComponent::RemoveComponent(TComponent *c) {
  // Removes every entry equal to c; a c that is not there leaves the list unchanged.
  components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

TComponent *TComponent::FindComponent(const std::string &name) const {
  // An empty name matches nothing, not even unnamed components.
  if (name.empty())
    return nullptr;
  for (TComponent *c : components_)
    if (SameText(c->name_, name))
      return c;
  return nullptr;
}

// ---- TStrings ----------------------------------------------------------------

void TStrings::CheckIndex(int index, int limit) const {
  // Callers pass Count() as the limit for existing items and Count()+1 for Insert, where the end
  // is a valid position.
  if (index < 0 || index >= limit)
    throw EStringListError("List index out of bounds");
}

int TStrings::Add(const std::string &s) {
  // The returned index is the old count, which is the new item's place at the end.
  const int n = Count();
  Insert(n, s);
  return n;
}

int TStrings::IndexOf(const std::string &s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Get(i), s))
      return i;
  return -1;
}

void TStrings::Assign(const TStrings &other) {
  // The lines are copied before Clear, so assigning a list to itself keeps its lines.
  const auto lines = other.ToVector();
  Clear();
  AddStrings(lines);
}

void TStrings::Exchange(int a, int b) {
  // Both values are read before either write, so a bad index throws before anything changes.
  const std::string sa = Get(a), sb = Get(b);
  Put(a, sb);
  Put(b, sa);
}

std::string TStrings::Text() const {
  std::string t;
  for (int i = 0; i < Count(); ++i)
    t += Get(i) + "\r\n";
  return t;
}

void TStrings::SetText(const std::string &text) {
  std::vector<std::string> lines;
  std::string cur;
  // "a\r\nb\n" gives "a" and "b": CR LF counts as one break, and the final LF adds no empty line.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty())
    lines.push_back(cur);
  // The list changes only after the whole text has been split.
  Clear();
  AddStrings(lines);
}

void TStrings::AddStrings(const std::vector<std::string> &lines) {
  for (const auto &l : lines)
    Add(l);
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> v;
  for (int i = 0; i < Count(); ++i)
    v.push_back(Get(i));
  return v;
}

void TStrings::LoadFromFile(const std::string &path) {
  // Binary mode hands CR LF bytes to SetText unchanged, which splits them itself.
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw Exception("Cannot open file " + path);
  SetText(std::string(std::istreambuf_iterator<char>(in), {}));
}

void TStrings::SaveToFile(const std::string &path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out)
    throw Exception("Cannot create file " + path);
  const std::string t = Text();
  out.write(t.data(), static_cast<std::streamsize>(t.size()));
  // Checks the write itself, which can fail after the open succeeded, e.g. on a full disk.
  if (!out)
    throw Exception("Cannot create file " + path);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index, Count());
  return lines_[static_cast<std::size_t>(index)];
}

void TStringList::Put(int index, const std::string &s) {
  CheckIndex(index, Count());
  lines_[static_cast<std::size_t>(index)] = s;
}

void TStringList::Insert(int index, const std::string &s) {
  CheckIndex(index, Count() + 1);
  lines_.insert(lines_.begin() + index, s);
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  lines_.erase(lines_.begin() + index);
}

} // namespace vcl
