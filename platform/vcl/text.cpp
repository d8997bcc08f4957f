// Text at the boundary between the programs' bytes and Qt's strings.
#include <QFile>
#include <QStringDecoder>

#include "platform/vcl/qt_private.h"

namespace vcl::detail {

namespace {

// True when every UTF-16 unit fits Latin-1. Surrogate units are above 0xFF, so any character
// outside the BMP makes it false.
bool IsLatin1(const QString &s) {
  for (QChar c : s)
    if (c.unicode() > 0xFF)
      return false;
  return true;
}

bool IsMark(QChar c) {
  const auto cat = c.category();
  return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
         cat == QChar::Mark_Enclosing;
}

// Typographic marks without a compatibility form of their own.
char PlainMark(char32_t c) {
  // Single quotes and the prime give an apostrophe, and double quotes and the double prime a quote
  // mark; hyphens, dashes and the minus sign give a hyphen. 0 means no mapping.
  switch (c) {
  case 0x2018:
  case 0x2019:
  case 0x201A:
  case 0x201B:
  case 0x2032:
    return '\'';
  case 0x201C:
  case 0x201D:
  case 0x201E:
  case 0x201F:
  case 0x2033:
    return '"';
  case 0x2010:
  case 0x2011:
  case 0x2012:
  case 0x2013:
  case 0x2014:
  case 0x2015:
  case 0x2212:
    return '-';
  default:
    return 0;
  }
}

// The nearest Latin-1 form of one character, empty when there is none.
QString NearestLatin1(char32_t c) {
  const QString one = QString::fromUcs4(&c, 1);
  if (const char plain = PlainMark(c))
    return QString(QLatin1Char(plain));
  // The compatibility form covers characters such as ligatures: U+FB01, the fi ligature, becomes
  // "fi".
  const QString compat = one.normalized(QString::NormalizationForm_KC);
  if (IsLatin1(compat))
    return compat;
  // Otherwise marks are stripped one by one from the end of the decomposed form, recomposing after
  // each, so a letter keeps the accents Latin-1 has: U+1EA5, a with circumflex and acute, becomes
  // â.
  QString parts = one.normalized(QString::NormalizationForm_KD);
  while (!parts.isEmpty() && IsMark(parts.back())) {
    parts.chop(1);
    const QString composed = parts.normalized(QString::NormalizationForm_C);
    if (!composed.isEmpty() && IsLatin1(composed))
      return composed;
  }
  return {};
}

} // namespace

// Text already in Latin-1 is returned unchanged. Otherwise each code point is either kept,
// replaced by its nearest Latin-1 form, or dropped.
QString ToLatin1Text(const QString &s, bool *lost) {
  if (lost)
    *lost = false;
  if (IsLatin1(s))
    return s;
  QString out;
  for (char32_t c : s.toUcs4()) {
    if (c <= 0xFF) {
      out += QChar(static_cast<char16_t>(c));
      continue;
    }
    const QString near = NearestLatin1(c);
    // lost is set only for characters dropped entirely; a replaced character counts as kept.
    if (near.isEmpty() && lost)
      *lost = true;
    out += near;
  }
  return out;
}

QString ToQPath(const std::string &path) {
  // decodeName uses the local file-system encoding and pairs with encodeName in FromQPath.
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string FromQPath(const QString &path) {
  const QByteArray b = QFile::encodeName(path);
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QString ToQShown(const std::string &s) {
  QStringDecoder decode(QStringDecoder::System, QStringDecoder::Flag::Stateless);
  const QString shown = decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
  // With the stateless flag each call decodes on its own; bytes that are invalid in the system
  // codec fall back to ToQ.
  return decode.hasError() ? ToQ(s) : shown;
}

} // namespace vcl::detail
