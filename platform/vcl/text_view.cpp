/*
 * Connects text controls' documents with TStrings. TextLines splits the text from get_ once and
 * reuses the split until the document's contentsChange signal clears it. Each edit takes the
 * lines, changes one, and hands the rejoined CR LF text to set_. The free functions turn a
 * QTextDocument's raw text into LF or CR LF text, and set a scroll area's bar policies from a
 * TScrollStyle.
 */
#include <QAbstractScrollArea>
#include <QString>
#include <QTextDocument>

#include "platform/vcl/qt_private.h"
#include "platform/vcl/text_view_private.h"

namespace vcl::detail {

namespace {

std::vector<std::string> SplitLines(const std::string &text) {
  TStringList l;
  l.SetText(text);
  return l.ToVector();
}

std::string JoinLines(const std::vector<std::string> &lines) {
  std::string t;
  // Every line, the last included, gets CR LF: {"a", "b"} gives "a\r\nb\r\n".
  for (const auto &l : lines)
    t += l + "\r\n";
  return t;
}

} // namespace

TextLines::TextLines(QTextDocument *document, std::function<std::string()> get,
                     std::function<void(const std::string &)> set)
    : get_(std::move(get)), set_(std::move(set)),
      followed_(
          QObject::connect(document, &QTextDocument::contentsChange, [this] { split_.reset(); })) {}

TextLines::~TextLines() {
  QObject::disconnect(followed_);
}

int TextLines::Count() const {
  return static_cast<int>(Split().size());
}

std::string TextLines::Get(int index) const {
  const auto &v = Split();
  CheckIndex(index, static_cast<int>(v.size()));
  return v[static_cast<std::size_t>(index)];
}

void TextLines::Put(int index, const std::string &s) {
  auto v = Take();
  CheckIndex(index, static_cast<int>(v.size()));
  v[static_cast<std::size_t>(index)] = s;
  set_(JoinLines(v));
}

void TextLines::Insert(int index, const std::string &s) {
  auto v = Take();
  // Insert accepts the line count as an index, appending after the last line; Put and Delete take
  // only existing lines.
  CheckIndex(index, static_cast<int>(v.size()) + 1);
  v.insert(v.begin() + index, s);
  set_(JoinLines(v));
}

void TextLines::Delete(int index) {
  auto v = Take();
  CheckIndex(index, static_cast<int>(v.size()));
  v.erase(v.begin() + index);
  set_(JoinLines(v));
}

const std::vector<std::string> &TextLines::Split() const {
  if (!split_) {
    split_ = SplitLines(get_());
    // splits_ counts how often the cache was filled, which Splits reports.
    ++splits_;
  }
  return *split_;
}

// The lines, to be changed and set as the new text.
std::vector<std::string> TextLines::Take() {
  // The cached vector is moved out rather than copied, and the cache dropped; set_ changes the
  // document, which would clear the cache anyway.
  Split();
  std::vector<std::string> v = std::move(*split_);
  split_.reset();
  return v;
}

void LfBreaks(QString &text) {
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

QString DocumentLines(const QTextDocument *document) {
  QString t = document->toRawText();
  LfBreaks(t);
  return t;
}

std::string CrLfText(const QTextDocument *document) {
  std::string t;
  // Each LF becomes CR LF: "a\nb" gives "a\r\nb".
  for (char c : FromQ(DocumentLines(document))) {
    if (c == '\n')
      t += '\r';
    t += c;
  }
  return t;
}

void SetScrollBars(QAbstractScrollArea *area, TScrollStyle style, Qt::ScrollBarPolicy shown) {
  const bool h = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool v = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  area->setHorizontalScrollBarPolicy(h ? shown : Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(v ? shown : Qt::ScrollBarAlwaysOff);
}

} // namespace vcl::detail
