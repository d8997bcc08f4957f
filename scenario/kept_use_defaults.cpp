#include "scenario/kept_use_defaults.h"

namespace war2 {

namespace {

// The word is the first data field of both sections.
constexpr std::size_t WordOffset = TPudSectionHeader::Size;

PudSection sectionOf(UseDefaultsSection s) {
  return s == UseDefaultsSection::Unit ? PudSection::UDTA : PudSection::UGRD;
}

std::vector<std::uint8_t> withoutWord(const TPudImage &image, UseDefaultsSection s) {
  le::ConstBytes section = image.sectionImage(sectionOf(s));
  std::vector<std::uint8_t> out(section.begin(), section.end());
  le::setU16(out, WordOffset, 0);
  return out;
}

constexpr std::array<UseDefaultsSection, 2> Both{UseDefaultsSection::Unit,
                                                 UseDefaultsSection::Upgrade};

} // namespace

TKeptUseDefaults TKeptUseDefaults::fromLoaded(const TPudImage &loaded) {
  TKeptUseDefaults k;
  for (UseDefaultsSection s : Both) {
    Kept &kept = k.kept_[static_cast<std::size_t>(s)];
    kept.word = le::u16(loaded.sectionImage(sectionOf(s)), WordOffset);
    kept.section = withoutWord(loaded, s);
  }
  return k;
}

std::uint16_t TKeptUseDefaults::word(const TPudImage &image, UseDefaultsSection s) const {
  const std::uint16_t own = le::u16(image.sectionImage(sectionOf(s)), WordOffset);
  const Kept &kept = kept_[static_cast<std::size_t>(s)];
  if (own != 0 || kept.section.empty() || kept.section != withoutWord(image, s))
    return own;
  return kept.word;
}

TPudImage TKeptUseDefaults::applied(const TPudImage &image) const {
  TPudImage out = image;
  for (UseDefaultsSection s : Both)
    le::setU16(out.sectionImage(sectionOf(s)), WordOffset, word(image, s));
  return out;
}

void TKeptUseDefaults::drop(UseDefaultsSection s) {
  kept_[static_cast<std::size_t>(s)] = Kept{};
}

} // namespace war2
