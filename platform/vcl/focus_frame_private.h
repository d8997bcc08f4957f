// Internal: the focus frame of controls whose own drawing shows no keyboard focus.
#pragma once

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vcl::detail {

// A control whose own drawing shows no keyboard focus (a scroll bar, the frame of a list or a
// memo) gets the frame that the style draws around an edit box with the focus.
template <class W> class FocusFramed : public W {
public:
  using W::W;

protected:
  bool event(QEvent *e) override {
    const bool done = W::event(e);
    if (e->type() == QEvent::Paint && this->hasFocus()) {
      QStyleOption option;
      option.initFrom(this);
      option.state |= QStyle::State_HasFocus;
      QPainter painter(this);
      this->style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
    }
    return done;
  }
};

} // namespace vcl::detail
