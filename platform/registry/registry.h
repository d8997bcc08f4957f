// The per-user settings store in the shape of the Windows registry class: keys named by
// registry paths, string values. Each key of HKEY_CURRENT_USER is one INI file (Qt's settings
// class) under $XDG_CONFIG_HOME/registry/HKEY_CURRENT_USER/, e.g. "\Software\Statwright" is
// .../Software/Statwright.ini; the key exists while its file does.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ERegistryException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class HKEY { HKEY_CURRENT_USER };

class TRegistry {
public:
  TRegistry() = default;
  HKEY RootKey() const { return root_; }
  void SetRootKey(HKEY root) { root_ = root; }

  // Opens the key ("\Software\Name"); creates it first when canCreate. False when it does not
  // exist (and may not be created) or cannot be created.
  bool OpenKey(const std::string &key, bool canCreate);
  void CloseKey() { file_.clear(); }
  bool KeyExists(const std::string &key) const;

  // Missing values read as empty text.
  std::string ReadString(const std::string &name) const;
  // Throws ERegistryException when no key is open or the value cannot be written.
  void WriteString(const std::string &name, const std::string &value);

private:
  std::string KeyFile(const std::string &key) const;
  HKEY root_ = HKEY::HKEY_CURRENT_USER;
  std::string file_;
};

} // namespace platform
