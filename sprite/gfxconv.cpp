#include "sprite/gfxconv.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/le_bytes.h"
#include "sprite/binary_file.h"
#include "sprite/bmp_headers.h"
#include "sprite/read_window.h"
#include "sprite/rle_line.h"
#include "sprite/write_cache.h"

namespace gfxconv {

TGfxHeader GfxHeader;

namespace {

constexpr std::int64_t MaxSheetSide = 65535;

// Raised after a header writer has reported its own failure.
struct Abort {};

struct Options {
  std::span<const std::uint8_t> Palette;
  std::int64_t FramesPerRow, PadX, PadY;
  std::uint8_t BackgroundIndex, TransparentIndex;
  bool Compressed, UseFrameOffsets;
  std::uint8_t Kind;
};

struct Sheet {
  std::int64_t width, height, stride, maskStride;
};

Sheet sheetFor(const TGfxHeader &h, const Options &o) {
  std::int64_t rows = (h.Count + o.FramesPerRow - 1) / o.FramesPerRow;
  Sheet s{(h.Width + o.PadX) * o.FramesPerRow, (h.Height + o.PadY) * rows, 0, 0};
  if (s.width > MaxSheetSide || s.height > MaxSheetSide)
    throw std::runtime_error("The sheet would be " + std::to_string(s.width) + " x " +
                             std::to_string(s.height) + " pixels; at most " +
                             std::to_string(MaxSheetSide) + " x " + std::to_string(MaxSheetSide) +
                             " are possible.");
  s.stride = SpriteSheetFile::Stride(static_cast<std::uint32_t>(s.width));
  s.maskStride = SpriteMaskFile::Stride(static_cast<std::uint32_t>(s.width));
  return s;
}

bool OpenBinaryFile(BinaryFile &file, const std::string &name, std::uint8_t mode,
                    const GfxConvCallbacks &cb) {
  std::string error =
      file.open(name, mode == 1 ? BinaryFile::Mode::Read : BinaryFile::Mode::Create);
  if (error.empty())
    return true;
  if (cb.ShowError)
    cb.ShowError("Error opening file \"" + name + "\" : " + error);
  return false;
}

class Converter {
public:
  Converter(BinaryFile &gfx, BinaryFile &bmp, BinaryFile *mask, const Options &o,
            const GfxConvCallbacks &cb)
      : gfx_(gfx), bmp_(bmp), mask_(mask), o_(o), cb_(cb) {}

  // The header once it has been read.
  const std::optional<TGfxHeader> &header() const { return header_; }

  std::int32_t run() {
    header_ = ReadGfxHeader(gfx_, o_.Kind);
    GfxHeader = *header_;
    const TGfxHeader h = *header_;
    sheet_ = sheetFor(h, o_);
    auto width = static_cast<std::uint16_t>(sheet_.width);
    auto height = static_cast<std::uint16_t>(sheet_.height);
    if (WriteBmpHeader(width, height, bmp_, o_.Palette, cb_.ShowError) == 0)
      throw Abort{};

    line_.resize(h.Width + LineRoom);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(sheet_.stride), 0);
    std::fill_n(row.begin(), sheet_.width, o_.BackgroundIndex);
    // The frames of a cell row write over its rows together.
    lines_.emplace(bmp_, SpriteSheetFile::PixelOffset, row,
                   static_cast<std::uint64_t>(sheet_.height), h.Height);

    if (mask_ != nullptr) {
      if (WriteMaskBmpHeader(width, height, *mask_, MaskPalette, cb_.ShowError) == 0)
        throw Abort{};
      maskBits_.assign(static_cast<std::size_t>(sheet_.maskStride * sheet_.height), 0);
    }

    // The frame records keep a window of their own, so that reading the frame
    // data never throws them away. A frame's line offsets are copied out before
    // its lines are read, so the data need one window.
    ReadWindow records(gfx_, 1, GfxFile::FrameRecordOffset(h.Count, o_.Kind));
    ReadWindow data(gfx_, 1);
    for (std::uint32_t k = 0; k < h.Count; ++k) {
      if (cb_.ProcessMessages)
        cb_.ProcessMessages();
      convertFrame(ReadGfxFrame(records, static_cast<std::uint16_t>(k), o_.Kind),
                   static_cast<std::uint16_t>(k), h, data);
    }

    lines_->flush();
    if (mask_ != nullptr)
      mask_->writeAt(SpriteMaskFile::PixelOffset, maskBits_);
    return h.Count;
  }

  // After a failure: the frame lines converted so far still reach the sheet, and background
  // the rest of it.
  void keepWrittenLines() noexcept {
    try {
      if (lines_)
        lines_->flush();
    } catch (const std::exception &) {
    }
  }

private:
  void convertFrame(const TGfxFrame &f, std::uint16_t k, const TGfxHeader &h, ReadWindow &data) {
    std::int64_t offX = o_.UseFrameOffsets ? f.X : 0;
    std::int64_t offY = o_.UseFrameOffsets ? f.Y : 0;
    // Only the part of the rectangle that lies inside the cell is drawn.
    auto visibleWidth =
        static_cast<std::uint16_t>(std::clamp<std::int64_t>(h.Width - offX, 0, f.Width));
    auto visibleLines = std::clamp<std::int64_t>(h.Height - offY, 0, f.Height);
    if (visibleWidth == 0)
      return;
    std::int64_t x = (k % o_.FramesPerRow) * (h.Width + o_.PadX) + offX;
    std::int64_t y = (k / o_.FramesPerRow) * (h.Height + o_.PadY) + offY;
    std::span<std::uint8_t> line(line_.data(), visibleWidth);
    // The line offsets, as far as the file holds them: a line past them fails when it comes.
    std::array<std::uint8_t, 2 * 255> offsets;
    std::size_t offsetBytes = 0;
    if (o_.Compressed) {
      const auto table = data.view(f.DataOffset, 2 * static_cast<std::size_t>(visibleLines));
      offsetBytes = table.size();
      std::copy(table.begin(), table.end(), offsets.begin());
    }

    for (std::int64_t l = 0; l < visibleLines; ++l, ++y) {
      std::int64_t sheetRow = sheet_.height - 1 - y;
      if (o_.Compressed) {
        std::fill(line.begin(), line.end(), o_.TransparentIndex);
        const auto entry = static_cast<std::size_t>(2 * l);
        expectWholeRead(std::min<std::size_t>(offsetBytes - std::min(offsetBytes, entry), 2), 2);
        // No line needs more than two bytes per pixel.
        auto coded = data.view(f.DataOffset + le::u16(offsets, entry), 2u * visibleWidth);
        std::span<std::uint8_t> maskRow;
        if (mask_ != nullptr)
          maskRow = std::span(maskBits_).subspan(
              static_cast<std::size_t>(sheetRow * sheet_.maskStride + x / 8),
              static_cast<std::size_t>(sheet_.maskStride - x / 8));
        DecodeRleLine(visibleWidth, coded, line_, maskRow, static_cast<std::int32_t>(x % 8),
                      o_.Kind);
      } else {
        data.readExactAt(f.DataOffset + static_cast<std::uint64_t>(l) * f.Width, line);
      }
      lines_->write(static_cast<std::uint64_t>(sheetRow * sheet_.stride + x), line);
    }
  }

  BinaryFile &gfx_;
  BinaryFile &bmp_;
  BinaryFile *mask_;
  const Options &o_;
  const GfxConvCallbacks &cb_;
  std::optional<TGfxHeader> header_;
  std::optional<WriteCache> lines_; // the sheet's rows, once its header is written
  Sheet sheet_{};
  std::vector<std::uint8_t> line_, maskBits_;
};

} // namespace

std::int32_t GfxToBmp(const std::string &GfxName, const std::string &BmpName,
                      const std::string &MaskName, std::span<const std::uint8_t> Palette,
                      std::int32_t FramesPerRow, std::int32_t PadX, std::int32_t PadY,
                      std::uint8_t BackgroundIndex, std::uint8_t TransparentIndex, bool Compressed,
                      bool UseFrameOffsets, std::uint8_t Kind, const GfxConvCallbacks &callbacks) {
  if (Palette.size() < BuiltInPalette.size() || FramesPerRow < 1 || PadX < 0 || PadY < 0)
    throw std::invalid_argument("GfxToBmp: palette, frames per row or gaps out of range");
  const Options o{Palette,    FramesPerRow,    PadX, PadY, BackgroundIndex, TransparentIndex,
                  Compressed, UseFrameOffsets, Kind};

  std::int32_t result = 0;
  std::optional<std::string> failure;
  {
    BinaryFile gfx, bmp, mask;
    if (!OpenBinaryFile(gfx, GfxName, 1, callbacks) || !OpenBinaryFile(bmp, BmpName, 3, callbacks))
      return 0;
    if (!MaskName.empty() && !OpenBinaryFile(mask, MaskName, 3, callbacks))
      return 0;
    Converter converter(gfx, bmp, MaskName.empty() ? nullptr : &mask, o, callbacks);
    try {
      result = converter.run();
    } catch (const Abort &) {
    } catch (const std::exception &e) {
      failure = "Error converting : " + std::string(e.what());
      converter.keepWrittenLines();
    }
    // A nested conversion may have replaced it meanwhile.
    if (converter.header())
      GfxHeader = *converter.header();
  } // the files are closed before the failure is shown
  if (failure && callbacks.ShowError)
    callbacks.ShowError(*failure);
  return result;
}

} // namespace gfxconv
