#include "scenario/pud_file.h"

#include "common/ascii.h"
#include "common/file_io.h"

#include <cstdio>

namespace war2 {

namespace {

using S = PudSection;

// Tags compared without regard to the case of the letters a to z only.
bool sameTagIgnoringCase(le::ConstBytes b, std::size_t off, const char *tag) {
  if (b.size() - off < 4)
    return false;
  return ascii::equalsIgnoringCase(
      std::string_view(reinterpret_cast<const char *>(b.data() + off), 4), tag);
}

std::string shownTag(le::ConstBytes b, std::size_t off) {
  std::string out;
  for (std::size_t i = off; i < off + 4; ++i) {
    const auto c = static_cast<char>(b[i]);
    if (c >= ' ' && c <= '~') {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b[i]);
      out += hex;
    }
  }
  return out;
}

// Walks the fixed section order, checking every header against the section it stands for.
class Reader {
public:
  Reader(le::ConstBytes file, TPudImage &image) : file_(file), image_(image) {}

  // The section at the position, which must carry `s`'s own tag (or `tag` in its place).
  void take(S s, const char *tag = nullptr) {
    const std::uint32_t length = headerLength();
    if (!peek(tag ? tag : sectionInfo(s).tag))
      throw EPudFormatError(std::string(PudMessages::LoadRefused) + "expected the " +
                            trimmed(sectionInfo(s).tag) + " section at offset " +
                            std::to_string(pos_) + ", found \"" + shownTag(file_, pos_) + "\".");
    const bool lengthOk = s == S::UDTA ? (length == UnitDataShortSize || length == UnitDataLongSize)
                                       : length == sectionInfo(s).dataRoom;
    if (!lengthOk)
      throw EPudFormatError(std::string(PudMessages::LoadRefused) + "the " +
                            trimmed(sectionInfo(s).tag) + " section at offset " +
                            std::to_string(pos_) + " has length " + std::to_string(length) +
                            " where " + allowedLength(s) + " belongs.");
    const std::size_t n = TPudSectionHeader::Size + length;
    if (left() < n)
      throw EPudFormatError(PudMessages::CutOff);
    le::copy(file_, pos_, image_.sectionImage(s), 0, n);
    pos_ += n;
  }
  bool peek(const char *tag) const { return sameTagIgnoringCase(file_, pos_, tag); }
  le::ConstBytes rest() const { return file_.subspan(pos_); }

private:
  static std::string trimmed(const char *tag) {
    std::string t(tag);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
  static std::string allowedLength(S s) {
    if (s == S::UDTA)
      return std::to_string(UnitDataShortSize) + " or " + std::to_string(UnitDataLongSize);
    return std::to_string(sectionInfo(s).dataRoom);
  }
  std::uint32_t headerLength() const {
    if (left() < TPudSectionHeader::Size)
      throw EPudFormatError(PudMessages::CutOff);
    return le::u32(file_, pos_ + 4);
  }
  std::size_t left() const { return file_.size() - pos_; }
  le::ConstBytes file_;
  TPudImage &image_;
  std::size_t pos_ = 0;
};

std::uint32_t udtaLength(const TPudImage &image) {
  return image.header(S::UDTA).Length;
}

// Reads the sections into out and returns where the tail starts.
std::size_t readSections(le::ConstBytes file, PudContents &out) {
  TPudImage &image = out.PudImage;
  Reader r(file, image);
  for (S s : {S::TYPE, S::VER, S::DESC, S::OWNR})
    r.take(s);
  // Some maps carry their only terrain section tagged ERAX where ERA stands; it is kept in
  // the ERA image with its own tag, so that it is written back as it was.
  if (r.peek("ERAX")) {
    r.take(S::ERA, "ERAX");
  } else {
    r.take(S::ERA);
    if (r.peek("ERAX")) {
      r.take(S::ERAX);
      out.HasErax = true;
    }
  }
  r.take(S::DIM);
  r.take(S::UDTA);
  // ALOW may stand on either side of UGRD (other map tools put it before), but only once.
  if (r.peek("ALOW")) {
    r.take(S::ALOW);
    out.AlowPlace = AlowPlacement::BeforeUgrd;
  }
  r.take(S::UGRD);
  if (out.AlowPlace == AlowPlacement::Absent && r.peek("ALOW")) {
    r.take(S::ALOW);
    out.AlowPlace = AlowPlacement::AfterUgrd;
  }
  if (out.AlowPlace == AlowPlacement::Absent)
    SetDefaultRest(image);
  for (S s : {S::SIDE, S::SGLD, S::SLBR, S::SOIL, S::AIPL})
    r.take(s);
  out.Kept = TKeptUseDefaults::fromLoaded(image);
  return file.size() - r.rest().size();
}

} // namespace

PudContents readPud(le::ConstBytes file, const TPudImage &previous) {
  PudContents out{previous, {}, false, AlowPlacement::Absent, {}};
  out.Tail = ScenarioTail(file.subspan(readSections(file, out)));
  return out;
}

PudContents readPud(fileio::FileBytes &&file, const TPudImage &previous) {
  PudContents out{previous, {}, false, AlowPlacement::Absent, {}};
  const std::size_t tailStart = readSections(file, out);
  out.Tail = ScenarioTail(std::move(file), tailStart);
  return out;
}

bool eraxInEraPlace(const TPudImage &image) {
  return sameTagIgnoringCase(image.sectionImage(S::ERA), 0, "ERAX");
}

bool hasEraxSection(const TScenarioState &state) {
  return state.HasErax || eraxInEraPlace(state.PudImage);
}

AlowPlacement writtenAlowPlace(const TPudImage &image, AlowPlacement alowPlace) {
  if (alowPlace != AlowPlacement::Absent)
    return alowPlace;
  // A section that changes nothing is not added; new restrictions go where other tools read them.
  return hasDefaultRest(image) ? AlowPlacement::Absent : AlowPlacement::BeforeUgrd;
}

std::vector<std::uint8_t> writePudSections(const TPudImage &image, bool hasErax,
                                           AlowPlacement alowPlace) {
  const std::uint32_t length = udtaLength(image);
  if (length > UnitDataLongSize)
    throw EPudFormatError(PudMessages::UdtaTooLongSave);
  const AlowPlacement alow = writtenAlowPlace(image, alowPlace);
  std::vector<std::uint8_t> out;
  out.reserve(TPudImage::Size);
  auto put = [&out, &image, length](S s) {
    le::ConstBytes section = image.sectionImage(s);
    if (s == S::UDTA)
      section = section.first(TPudSectionHeader::Size + length);
    out.insert(out.end(), section.begin(), section.end());
  };
  for (const PudSectionInfo &info : pudSections()) {
    const S s = info.section;
    if ((s == S::ERAX && !hasErax) || s == S::ALOW)
      continue;
    if (s == S::UGRD && alow == AlowPlacement::BeforeUgrd)
      put(S::ALOW);
    put(s);
    if (s == S::UGRD && alow == AlowPlacement::AfterUgrd)
      put(S::ALOW);
  }
  return out;
}

std::vector<std::uint8_t> writePud(const TPudImage &image, bool hasErax, AlowPlacement alowPlace,
                                   le::ConstBytes tail) {
  std::vector<std::uint8_t> out = writePudSections(image, hasErax, alowPlace);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

void loadScenario(TScenarioState &state, const std::string &path) {
  fileio::FileBytes file;
  try {
    file = fileio::readFileBytes(path, ScenarioSizeLimit);
  } catch (const fileio::EReadError &e) {
    if (e.kind == fileio::EReadError::Kind::CannotOpen)
      throw EPudOpenError(PudMessages::CannotOpen);
    throw EPudFormatError(std::string(PudMessages::LoadRefused) + e.what() + ".");
  }
  PudContents read = readPud(std::move(file), state.PudImage);
  state.PudImage = read.PudImage;
  state.Tail = std::move(read.Tail);
  state.HasErax = read.HasErax;
  state.AlowPlace = read.AlowPlace;
  state.KeptUseDefaults = read.Kept;
  state.CurrentFileName = path;
  state.NoFile = false;
}

void saveScenario(TScenarioState &state, const std::string &path) {
  if (state.NoFile)
    throw EPudWriteError(PudMessages::NoScenario);
  // The tail is written from where the state holds it.
  const std::vector<std::uint8_t> sections = writePudSections(
      state.KeptUseDefaults.applied(state.PudImage), state.HasErax, state.AlowPlace);
  const le::ConstBytes pieces[] = {sections, state.Tail};
  auto cannotWrite = [&path](const std::string &reason) {
    return EPudWriteError(std::string(PudMessages::CannotWrite) + path + ": " + reason + ".");
  };
  if (sections.size() + state.Tail.size() > ScenarioSizeLimit)
    throw cannotWrite(PudMessages::tooLargeToOpen());
  try {
    fileio::save(path, pieces);
  } catch (const fileio::ESaveError &e) {
    throw cannotWrite(e.what());
  }
  state.CurrentFileName = path;
}

namespace {
// The map-version commands write the ERA section under its own tag, so that a lone ERAX never
// stands beside a second one nor remains in a standard map.
void retagLoneErax(TPudImage &image) {
  if (eraxInEraPlace(image))
    image.setHeader(S::ERA, ownHeader(S::ERA));
}
} // namespace

void makeV133Map(TScenarioState &state) {
  retagLoneErax(state.PudImage);
  state.HasErax = true;
  state.PudImage.setHeader(S::ERAX, ownHeader(S::ERAX));
  state.PudImage.SetEraX(3);
  state.PudImage.SetEra(2);
  state.PudImage.SetVersion(0x13);
}

void makeStandardMap(TScenarioState &state) {
  retagLoneErax(state.PudImage);
  state.HasErax = false;
  state.PudImage.SetEra(3);
  state.PudImage.SetVersion(0x11);
}

} // namespace war2
