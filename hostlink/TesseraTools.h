// The plug-in side of the link to the map-editor host Tessera.
//
//   TTesseraInterface Link;     // closed, MapData all zero
//   Link.OpenPlugIn();          // maps the host's view, copies the record into
//                               // MapData, sends WM_PLUGIN_OPENED
//   Link.MapData.UnitData...    // read and edit the copy
//   Link.GetString(k);          // an entry of the host's string table
//   Link.ClosePlugIn(save);     // writes back when save, releases the view,
//                               // sends WM_PLUGIN_CLOSED with 1 or 0
//
// Failures raise ETesseraInterfaceError with the message to show. A host window
// that exists but cannot be reached fails the opening (the link stays closed)
// and the closing (the view is released all the same, the record written when
// saving); the destructor closes without raising.
//
// The mapping is named "TesseraFMF.DTA"; the environment variable
// TESSERA_MAPPING_NAME, when set and not empty, names another one (tests run
// several hosts side by side this way).
#pragma once

#include "hostlink/plugin_view.h"
#include "platform/filemapping/filemapping.h"

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Window messages to the host (WM_USER + 1 and WM_USER + 2).
inline constexpr std::uint32_t WM_PLUGIN_OPENED = 0x0401;
inline constexpr std::uint32_t WM_PLUGIN_CLOSED = 0x0402;

// The plug-in switch a host puts first on the command line.
inline constexpr const char *TesseraPlugInSwitch = "-TesseraPlugIn";
// True when the whole argument is the switch, ASCII letters in any case.
bool isTesseraPlugInSwitch(std::string_view argument);

class ETesseraInterfaceError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The name of the host's mapping: "TesseraFMF.DTA" or TESSERA_MAPPING_NAME.
std::string tesseraMappingName();

class TTesseraInterface {
public:
  TTesseraInterface() = default;
  // Closes an open link without writing back.
  ~TTesseraInterface();
  TTesseraInterface(const TTesseraInterface &) = delete;
  TTesseraInterface &operator=(const TTesseraInterface &) = delete;

  void OpenPlugIn();
  void ClosePlugIn(bool Save);
  std::string GetString(std::uint16_t Index) const;
  void CloseHost();

  bool isOpen() const { return static_cast<bool>(MappingHandle) && static_cast<bool>(View); }

  // Set only by an object that serves the host's side.
  bool IsHost = false;
  // The link's copy of the host's map record.
  TPlugInRecord MapData;
  // Places in the view; empty while no view is mapped.
  std::span<std::uint8_t> MapLayer1, MapLayer2, MapLayer3, MapLayer4, MapLayer5;
  std::array<std::uint8_t, 4> SharedBytes{};
  std::uint32_t SharedValue = 0;
  std::uint32_t HostValue = 0;
  std::span<const std::uint8_t> StringBlock;

private:
  void forgetView();

  filemapping::Handle MappingHandle;
  filemapping::View View;
};
