// Internal: what the memo and the rich edit share: their lines as TStrings, their text with
// CR LF line ends, their scroll bars.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QMetaObject>
#include <Qt>

#include "platform/vcl/classes.h"
#include "platform/vcl/types.h"

class QAbstractScrollArea;
class QString;
class QTextDocument;

namespace vcl::detail {

// TStrings over the lines of a text control. The lines are split from the text once and kept
// until the control's document changes, so that reading them costs the same per line whatever
// the length of the text; a change sets the whole text anew.
class TextLines : public TStrings {
public:
  // Follows the document's changes (before the control's own change signals) while it exists.
  TextLines(QTextDocument *document, std::function<std::string()> get,
            std::function<void(const std::string &)> set);
  ~TextLines() override;
  TextLines(const TextLines &) = delete;
  TextLines &operator=(const TextLines &) = delete;
  int Count() const override;
  std::string Get(int index) const override;
  void Put(int index, const std::string &s) override;
  void Insert(int index, const std::string &s) override;
  void Delete(int index) override;
  void Clear() override { set_(std::string()); }

  int Splits() const { return splits_; }

private:
  const std::vector<std::string> &Split() const;
  std::vector<std::string> Take();

  std::function<std::string()> get_;
  std::function<void(const std::string &)> set_;
  QMetaObject::Connection followed_;
  mutable std::optional<std::vector<std::string>> split_;
  mutable int splits_ = 0;
};

// Qt's paragraph and line separators in text taken from a document become LF.
void LfBreaks(QString &text);
// The document's text with LF line ends and every character as stored (Qt's plain text would
// turn non-breaking spaces into spaces).
QString DocumentLines(const QTextDocument *document);
// The same as game text with CR LF line ends.
std::string CrLfText(const QTextDocument *document);

// The scroll bars of a text control: those the style names show with the given policy, the
// others never.
void SetScrollBars(QAbstractScrollArea *area, TScrollStyle style, Qt::ScrollBarPolicy shown);

} // namespace vcl::detail
