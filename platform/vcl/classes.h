// Components with names, owners and tags; string lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/types.h"

namespace vcl {

// A named object owned by another component. The owner deletes what it owns,
// last created first.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent *owner, std::string name = {});
  ~TComponent() override;

  const std::string &Name() const { return name_; }
  void SetName(const std::string &name) { name_ = name; }
  TComponent *Owner() const { return owner_; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent *Components(int index) const { return components_.at(index); }
  // A directly owned component of that name (ASCII case-insensitive), or nullptr.
  TComponent *FindComponent(const std::string &name) const;
  template <class T> T *Find(const std::string &name) const {
    return dynamic_cast<T *>(FindComponent(name));
  }

protected:
  // Deletes the owned components, last created first.
  void DestroyComponents();

private:
  void RemoveComponent(TComponent *c);

  TComponent *owner_;
  std::string name_;
  int tag_ = 0;
  std::vector<TComponent *> components_;
};

// An ordered list of 8-bit strings. Controls hand out their own TStrings
// (list box items, memo lines) that change the control directly.
class TStrings : public TObject {
public:
  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0; // EStringListError when out of range
  virtual void Put(int index, const std::string &s) = 0;
  virtual void Insert(int index, const std::string &s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  std::string operator[](int index) const { return Get(index); }
  std::string Strings(int index) const { return Get(index); }
  int Add(const std::string &s);
  int IndexOf(const std::string &s) const; // ASCII case-insensitive, -1 when missing
  void Assign(const TStrings &other);
  void Exchange(int a, int b);
  // Lines each followed by CR LF.
  std::string Text() const;
  // Splits at CR LF, CR or LF; a final line end adds no empty line.
  void SetText(const std::string &text);
  void AddStrings(const std::vector<std::string> &lines);
  std::vector<std::string> ToVector() const;
  // Whole file; throws Exception "Cannot open file <name>" when it cannot be read.
  void LoadFromFile(const std::string &path);
  // Writes Text(); throws Exception "Cannot create file <name>" on failure.
  void SaveToFile(const std::string &path) const;

protected:
  void CheckIndex(int index, int limit) const; // throws "List index out of bounds"
};

class TStringList : public TStrings {
public:
  TStringList() = default;
  explicit TStringList(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  int Count() const override { return static_cast<int>(lines_.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string &s) override;
  void Insert(int index, const std::string &s) override;
  void Delete(int index) override;
  void Clear() override { lines_.clear(); }

private:
  std::vector<std::string> lines_;
};

} // namespace vcl
