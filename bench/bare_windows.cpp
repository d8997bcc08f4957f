// The bare Qt Widgets program that the start-up benchmark holds the programs to:
//
//   bare_windows [ARG...] COUNT [WIDTHxHEIGHT]
//
// creates COUNT top-level windows (the first numeric argument), each holding a label and a
// button, and shows the first, WIDTH x HEIGHT large when given. Other arguments (a plug-in
// switch) are passed over.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  int count = 1;
  QSize size;
  const QRegularExpression number(QStringLiteral("^[0-9]+$")),
      geometry(QStringLiteral("^([0-9]+)x([0-9]+)$"));
  bool counted = false;
  for (const QString &arg : QApplication::arguments().mid(1)) {
    if (!counted && number.match(arg).hasMatch()) {
      count = arg.toInt();
      counted = true;
    } else if (const auto m = geometry.match(arg); m.hasMatch()) {
      size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
  }
  std::vector<std::unique_ptr<QWidget>> windows;
  for (int k = 0; k < count; ++k) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Window %1").arg(k + 1));
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(QStringLiteral("Window %1").arg(k + 1)));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    if (size.isValid())
      window->resize(size);
    windows.push_back(std::move(window));
  }
  windows.front()->show();
  return QApplication::exec();
}
