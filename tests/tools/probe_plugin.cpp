// A minimal plug-in for the test host: opens the link, flips a few values and
// then saves ("save"), drops them ("cancel") or just ends ("free").
#include "hostlink/TesseraTools.h"

#include <iostream>
#include <string>

int main(int argc, char **argv) {
  if (argc < 3 || !isTesseraPlugInSwitch(argv[1]))
    return 3;
  const std::string ending = argv[2];
  TTesseraInterface link;
  try {
    link.OpenPlugIn();
  } catch (const ETesseraInterfaceError &error) {
    std::cerr << "Error: " << error.what() << "\n";
    return 2;
  }
  link.MapData.Version ^= 0x0101;
  link.MapData.StartLumber[0] ^= 0xFFFF;
  link.SharedValue ^= 0xFFFFFFFF;
  if (ending == "save")
    link.ClosePlugIn(true);
  else if (ending == "cancel")
    link.ClosePlugIn(false);
  return 0;
}
