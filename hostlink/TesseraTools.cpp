#include "hostlink/TesseraTools.h"

#include "common/ascii.h"
#include "platform/hostmessages/hostmessages.h"

#include <cstdlib>
#include <utility>

namespace {

const char *const AlreadyOpen = "Tessera Interface already open.";
const char *const CannotCommunicate = "Cannot communicate with Tessera.";
const char *const NotAuthorized = "A PlugIn is not authorized to call this function.";

// A host window that exists but cannot be reached (a socket folder or a listener that is not
// the user's own, a refused connection) is a failure of the link; a window without a socket
// takes the message as a window that no longer exists would: it is lost.
void tellHost(std::uint32_t window, std::uint32_t message, std::uint32_t wParam) {
  if (window == 0)
    return;
  try {
    hostmessages::sendMessage(window, message, wParam, 0);
  } catch (const hostmessages::ERefused &) {
    throw ETesseraInterfaceError(CannotCommunicate);
  }
}

} // namespace

bool isTesseraPlugInSwitch(std::string_view argument) {
  return ascii::equalsIgnoringCase(argument, TesseraPlugInSwitch);
}

std::string tesseraMappingName() {
  const char *name = std::getenv("TESSERA_MAPPING_NAME");
  return (name != nullptr && *name != '\0') ? name : "TesseraFMF.DTA";
}

TTesseraInterface::~TTesseraInterface() {
  if (IsHost) {
    CloseHost();
    return;
  }
  try {
    ClosePlugIn(false);
  } catch (const ETesseraInterfaceError &) {
    // The view is released; a host that cannot be told can only be left untold here.
  }
}

void TTesseraInterface::OpenPlugIn() {
  if (MappingHandle)
    throw ETesseraInterfaceError(AlreadyOpen);
  filemapping::Handle handle = filemapping::Handle::open(tesseraMappingName());
  if (!handle)
    throw ETesseraInterfaceError(CannotCommunicate);
  // The view comes from another process: one too short for the layout is
  // refused rather than read past its end.
  filemapping::View view = filemapping::View::map(handle);
  if (!view || view.bytes().size() < TPlugInView::MinimumSize)
    throw ETesseraInterfaceError(CannotCommunicate);

  const TPlugInView shared(view.bytes());
  const TPlugInRecord before = MapData;
  MapData = readPlugInRecord(shared.MapRecord());
  MapLayer1 = shared.MapLayer(1);
  MapLayer2 = shared.MapLayer(2);
  MapLayer3 = shared.MapLayer(3);
  MapLayer4 = shared.MapLayer(4);
  MapLayer5 = shared.MapLayer(5);
  SharedBytes = shared.SharedBytes();
  SharedValue = shared.SharedValue();
  HostValue = shared.HostValue();
  StringBlock = shared.StringBlock();
  MappingHandle = std::move(handle);
  View = std::move(view);
  try {
    tellHost(shared.HostWindow(), WM_PLUGIN_OPENED, 0);
  } catch (const ETesseraInterfaceError &) {
    // The host cannot be reached: the link stays closed and its copy as it was.
    forgetView();
    MapData = before;
    throw;
  }
}

void TTesseraInterface::ClosePlugIn(bool Save) {
  if (!isOpen())
    return;
  TPlugInView shared(View.bytes());
  if (Save) {
    writePlugInRecord(MapData, shared.MapRecord());
    shared.setSharedBytes(SharedBytes);
    shared.setSharedValue(SharedValue);
  }
  const std::uint32_t window = shared.HostWindow();
  forgetView();
  tellHost(window, WM_PLUGIN_CLOSED, Save ? 1 : 0);
}

std::string TTesseraInterface::GetString(std::uint16_t Index) const {
  return HostStringBlock(StringBlock).text(Index);
}

void TTesseraInterface::CloseHost() {
  if (!IsHost)
    throw ETesseraInterfaceError(NotAuthorized);
  forgetView();
}

// Releases the view and the mapping; the places that pointed into the view go
// with them.
void TTesseraInterface::forgetView() {
  View.unmap();
  MappingHandle.close();
  MapLayer1 = MapLayer2 = MapLayer3 = MapLayer4 = MapLayer5 = {};
  StringBlock = {};
}
