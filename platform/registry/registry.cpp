/*
 * Maps registry keys to INI files and reads and writes string values in them through Qt's settings
 * class. KeyFile turns a key path into a file path, OpenKey checks or creates that file and
 * remembers it in file_, and each ReadString or WriteString opens a fresh settings object on that
 * file, so a key must be opened before values can be written. Names and values pass through
 * Latin-1, so each byte becomes one character on the way in and back.
 */
#include "platform/registry/registry.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

// XDG_CONFIG_HOME counts only when set and not empty; otherwise $HOME/.config is used, and with no
// HOME the relative path ./.config.
fs::path configHome() {
  if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return xdg;
  const char *home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".config";
}

// Each byte becomes the character of the same code, so any 8-bit text reaches Qt without a
// decoding step.
QString latin1(const std::string &s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// Splits the key at backslashes and drops empty parts, so leading, trailing or doubled separators
// add no folder: "\Software\\Statwright\" gives .../HKEY_CURRENT_USER/Software/Statwright.ini. The
// appended backslash sends the last part through the same branch as the others.
std::string TRegistry::KeyFile(const std::string &key) const {
  fs::path file = configHome() / "registry" / "HKEY_CURRENT_USER";
  std::string part;
  for (char c : key + "\\") {
    if (c == '\\') {
      if (!part.empty())
        file /= part;
      part.clear();
    } else {
      part += c;
    }
  }
  return file.string() + ".ini";
}

bool TRegistry::KeyExists(const std::string &key) const {
  std::error_code ec;
  return fs::is_regular_file(KeyFile(key), ec);
}

bool TRegistry::OpenKey(const std::string &key, bool canCreate) {
  const std::string file = KeyFile(key);
  if (!KeyExists(key)) {
    if (!canCreate)
      return false;
    std::error_code ec;
    // A failure here is not reported; the file open below is the test that decides.
    fs::create_directories(fs::path(file).parent_path(), ec);
    // Append mode creates an empty file without truncating one that already exists.
    if (!std::ofstream(file, std::ios::app))
      return false;
  }
  file_ = file;
  return true;
}

std::string TRegistry::ReadString(const std::string &name) const {
  if (file_.empty())
    return {};
  QSettings settings(QFile::decodeName(QByteArray::fromStdString(file_)), QSettings::IniFormat);
  return settings.value(latin1(name)).toString().toLatin1().toStdString();
}

void TRegistry::WriteString(const std::string &name, const std::string &value) {
  if (file_.empty())
    throw ERegistryException("Failed to set data for '" + name + "'");
  QSettings settings(QFile::decodeName(QByteArray::fromStdString(file_)), QSettings::IniFormat);
  settings.setValue(latin1(name), latin1(value));
  // Writes to disk now, so that status() reflects the write before this call returns.
  settings.sync();
  if (settings.status() != QSettings::NoError)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

} // namespace platform
