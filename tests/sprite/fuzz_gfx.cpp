// Feeds arbitrary GFX files to the converter. The first byte chooses the
// options; the rest is the file. The three files live in the temporary folder,
// are reused for every input and are deleted when the fuzzer ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tempfiles/tempfiles.h"
#include "sprite/gfxconv.h"

namespace {

constexpr std::uint64_t MaxSheetBytes = 256u << 10;

struct Files {
  std::string gfx = make(), bmp = make(), mask = make();
  ~Files() {
    for (const std::string &name : {gfx, bmp, mask})
      tempfiles::deleteFile(name);
  }
  static std::string make() {
    auto name = tempfiles::createTempFile(tempfiles::tempPath().value_or("/tmp"), "GFX");
    if (!name)
      __builtin_trap();
    return *name;
  }
};

// Header sizes as the file gives them; sheets that would be large are not
// worth writing for every input.
bool sheetIsSmall(const std::uint8_t *gfx, std::size_t size, int kind, int perRow, int padX,
                  int padY) {
  std::uint64_t count = 0, width = 0, height = 0;
  if (size >= 2)
    count = gfx[0] | (gfx[1] << 8);
  if (kind == 0 && size >= 6) {
    width = gfx[2] | (gfx[3] << 8);
    height = gfx[4] | (gfx[5] << 8);
  } else if (kind != 0 && size >= 4) {
    width = gfx[2];
    height = gfx[3];
  }
  std::uint64_t rows = (count + perRow - 1) / perRow;
  std::uint64_t w = (width + padX) * perRow, h = (height + padY) * rows;
  return (w + 3) / 4 * 4 * h <= MaxSheetBytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1)
    return 0;
  const std::uint8_t flags = data[0];
  const std::uint8_t kind = flags & 1;
  const bool compressed = (flags & 2) == 0, useOffsets = (flags & 4) == 0, withMask = flags & 8;
  const int perRow = 1 + ((flags >> 4) & 3), padX = (flags >> 6) & 1, padY = flags >> 7;
  const std::uint8_t *gfx = data + 1;
  const std::size_t gfxSize = size - 1;
  if (!sheetIsSmall(gfx, gfxSize, kind, perRow, padX, padY))
    return 0;

  static const Files files;
  const std::string &gfxName = files.gfx, &bmpName = files.bmp;
  const std::string maskName = withMask ? files.mask : "";
  if (std::FILE *f = std::fopen(gfxName.c_str(), "wb")) {
    std::fwrite(gfx, 1, gfxSize, f);
    std::fclose(f);
  }

  std::vector<std::uint8_t> palette(768, 7);
  int boxes = 0;
  gfxconv::GfxConvCallbacks cb;
  cb.ShowError = [&](const std::string &) { ++boxes; };
  std::int32_t n = gfxconv::GfxToBmp(gfxName, bmpName, maskName, palette, perRow, padX, padY, 3, 4,
                                     compressed, useOffsets, kind, cb);
  // One report per failure, none on success, and a success returns the count.
  if (boxes > 1 || (n != 0 && (boxes != 0 || n != gfxconv::GfxHeader.Count)))
    __builtin_trap();
  // A finished sheet has exactly its size; nothing was written past it.
  if (n != 0) {
    const gfxconv::TGfxHeader &h = gfxconv::GfxHeader;
    std::uint64_t w = (h.Width + padX) * std::uint64_t(perRow);
    std::uint64_t rows = (h.Count + perRow - 1) / perRow;
    if (std::filesystem::file_size(bmpName) != 1078 + (w + 3) / 4 * 4 * (h.Height + padY) * rows)
      __builtin_trap();
  }
  return 0;
}
