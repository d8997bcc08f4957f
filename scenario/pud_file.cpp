#include "scenario/pud_file.h"

#include "common/ascii.h"
#include "common/file_io.h"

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

class Reader {
public:
  Reader(le::ConstBytes file, TPudImage &image) : file_(file), image_(image) {}

  void take(S s) { take(s, image_.sectionImage(s).size()); }
  void take(S s, std::size_t n) {
    if (left() < n)
      throw EPudFormatError(PudMessages::CutOff);
    le::copy(file_, pos_, image_.sectionImage(s), 0, n);
    pos_ += n;
  }
  bool peek(const char *tag) const { return sameTagIgnoringCase(file_, pos_, tag); }
  std::uint32_t peekLength() const {
    if (left() < TPudSectionHeader::Size)
      throw EPudFormatError(PudMessages::CutOff);
    return le::u32(file_, pos_ + 4);
  }
  le::ConstBytes rest() const { return file_.subspan(pos_); }

private:
  std::size_t left() const { return file_.size() - pos_; }
  le::ConstBytes file_;
  TPudImage &image_;
  std::size_t pos_ = 0;
};

std::uint32_t udtaLength(const TPudImage &image) {
  return image.header(S::UDTA).Length;
}

} // namespace

PudContents readPud(le::ConstBytes file, const TPudImage &previous) {
  PudContents out{previous, {}, false};
  TPudImage &image = out.PudImage;
  Reader r(file, image);
  for (S s : {S::TYPE, S::VER, S::DESC, S::OWNR, S::ERA})
    r.take(s);
  if (r.peek("ERAX")) {
    r.take(S::ERAX);
    out.HasErax = true;
  }
  r.take(S::DIM);
  std::uint32_t length = r.peekLength();
  if (length > UnitDataLongSize)
    throw EPudFormatError(PudMessages::UdtaTooLongLoad);
  r.take(S::UDTA, TPudSectionHeader::Size + length);
  r.take(S::UGRD);
  if (r.peek("ALOW"))
    r.take(S::ALOW);
  else
    SetDefaultRest(image);
  for (S s : {S::SIDE, S::SGLD, S::SLBR, S::SOIL, S::AIPL})
    r.take(s);
  le::ConstBytes rest = r.rest();
  out.Tail.assign(rest.begin(), rest.end());
  image.UnitData().SetUseDefaults(0);
  image.UpgradeData().SetUseDefaults(0);
  return out;
}

std::vector<std::uint8_t> writePud(const TPudImage &image, bool hasErax, le::ConstBytes tail) {
  std::uint32_t length = udtaLength(image);
  if (length > UnitDataLongSize)
    throw EPudFormatError(PudMessages::UdtaTooLongSave);
  std::vector<std::uint8_t> out;
  out.reserve(TPudImage::Size + tail.size());
  auto put = [&out](le::ConstBytes b) { out.insert(out.end(), b.begin(), b.end()); };
  for (const PudSectionInfo &info : pudSections()) {
    if (info.section == S::ERAX && !hasErax)
      continue;
    le::ConstBytes section = image.sectionImage(info.section);
    if (info.section == S::UDTA)
      section = section.first(TPudSectionHeader::Size + length);
    put(section);
  }
  put(tail);
  return out;
}

void loadScenario(TScenarioState &state, const std::string &path) {
  if (!fileio::canOpenForReading(path))
    throw EPudOpenError(PudMessages::CannotOpen);
  auto file = fileio::readAll(path);
  if (!file)
    throw EPudOpenError(PudMessages::CannotOpen);
  PudContents read = readPud(*file, state.PudImage);
  state.PudImage = read.PudImage;
  state.Tail = std::move(read.Tail);
  state.HasErax = read.HasErax;
  state.CurrentFileName = path;
  state.NoFile = false;
}

void saveScenario(TScenarioState &state, const std::string &path) {
  if (state.NoFile)
    throw EPudWriteError(PudMessages::NoScenario);
  std::vector<std::uint8_t> bytes = writePud(state.PudImage, state.HasErax, state.Tail);
  if (!fileio::writeAllReplacing(path, bytes))
    throw EPudWriteError(std::string(PudMessages::CannotWrite) + path + ".");
  state.CurrentFileName = path;
}

void makeV133Map(TScenarioState &state) {
  state.HasErax = true;
  state.PudImage.setHeader(S::ERAX, ownHeader(S::ERAX));
  state.PudImage.SetEraX(3);
  state.PudImage.SetEra(2);
  state.PudImage.SetVersion(0x13);
}

void makeStandardMap(TScenarioState &state) {
  state.HasErax = false;
  state.PudImage.SetEra(3);
  state.PudImage.SetVersion(0x11);
}

} // namespace war2
